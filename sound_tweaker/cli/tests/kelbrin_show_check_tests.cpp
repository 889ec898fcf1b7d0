// kelbrin-cli show and check, run as a process on sounds made by the encoder.
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "byte_utils/hex_text.h"
#include "cli_support/testing/command_line_cases.h"
#include "sound_cases.h"
#include "sound_messages.h"

namespace {

using namespace cli_testing;
using namespace kelbrin_cli_testing;

// Parses a process's stdout as one JSON array. A parse failure is a non-fatal expectation that
// prints the parser's message and the raw text, and the function still returns whatever array the
// document holds, which is empty when parsing failed or the top level is not an array.
QJsonArray ParseJsonArray(const std::string& text) {
  QJsonParseError error{};
  const QJsonDocument document = QJsonDocument::fromJson(QByteArray::fromStdString(text), &error);
  EXPECT_EQ(error.error, QJsonParseError::NoError) << error.errorString().toStdString() << "\n"
                                                   << text;
  return document.array();
}

// The two checksums of a file as check prints them.
std::string CrcText(const std::string& path) {
  // The expected checksum text comes from the full load, so check's output is compared with what
  // the library itself finds. Both optional checksums are dereferenced, so the path must be a file
  // the load reads far enough to fill both.
  const kelbrin::SoundLoadResult loaded = Inspect(path);
  return byte_utils::HexU32(*loaded.Facts.StoredCrc) + " (File), " +
         byte_utils::HexU32(*loaded.Facts.ComputedCrc) + " (Calculated)";
}

// JSON numbers arrive as doubles. Narrowing them back to float lets the attribute fields be
// compared exactly with the single-precision values the full load produced, which tests that the
// printed digits round-trip.
float AsFloat(const QJsonValue& value) { return static_cast<float>(value.toDouble()); }

TEST(KelbrinShow, JsonMatchesWhatTheFullLoadFindsForEveryKindOfFile) {
  ScratchDir dir;
  SoundFixtureOptions stereo;
  stereo.Channels = 2;
  stereo.SampleRate = 44100;
  // This game type is one the name table lacks, so show must print a null game_type_name for this
  // file while still giving the raw number (both checked further down).
  stereo.FirstComment = RecordBytes(3, 0.1f, 3.0e7f, 2.0f, 0x12345678u, 0.0f);
  // A quote, a backslash, a control character and a byte that is not UTF-8.
  stereo.Vendor = "enc \"q\" \\ \x01 \xFF end";
  WriteBytes(dir / "record.ogg", SoundWithRecord());
  // The true argument gives a file whose stored and computed checksums differ, as the assertion on
  // files[1] below requires.
  WriteBytes(dir / "bad_crc.ogg", SoundWithRecord(true));
  WriteBytes(dir / "no_record.ogg", SoundWithoutRecord());
  WriteBytes(dir / "stereo.ogg", kelbrin::testing::MakeSoundFile(stereo));
  WriteBytes(dir / "not.ogg", NotASound());
  const std::vector<std::string> names = {"record.ogg", "bad_crc.ogg", "no_record.ogg",
                                          "stereo.ogg", "not.ogg"};
  // One run covers all five operands. Show answers with one array element per operand in operand
  // order, and the refused file is included.
  std::vector<std::string> args{"show", "--json"};
  for (const auto& name : names) args.push_back(dir / name);

  // A locale with a decimal comma must not change the numbers.
  RunOptions german;
  // LC_ALL overrides every locale category in the child, so numeric formatting there would use a
  // decimal comma if show formatted numbers through the locale.
  german.environment = {"LC_ALL=de_DE.UTF-8", "LANG=de_DE.UTF-8"};
  const RunResult run = Kelbrin(args, german);

  // Show carries on past a refused file: all five files still appear on stdout, one refusal is
  // enough for exit status 1, and stderr holds exactly the one line for it.
  EXPECT_EQ(run.exitCode, 1) << "not.ogg is refused";
  EXPECT_EQ(run.err, dir / "not.ogg" + ": Not an Ogg file.\n");
  const QJsonArray files = ParseJsonArray(run.out);
  // The refused file is not dropped: it is the fifth element, an object with ok false and an
  // error, checked at the end.
  ASSERT_EQ(files.size(), 5);
  // Only the first four files load; each is checked field by field against Inspect, the full load
  // of the same path.
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(names[i]);
    const QJsonObject shown = files[i].toObject();
    const std::string path = dir / names[i];
    const Bytes bytes = ReadBytes(path);
    const kelbrin::SoundLoadResult full = Inspect(path);
    EXPECT_EQ(shown["file"].toString().toStdString(), path);
    EXPECT_TRUE(shown["ok"].toBool());
    EXPECT_EQ(shown["file_size"].toInteger(), static_cast<qint64>(bytes.size()));
    EXPECT_EQ(shown["crc_file"].toInteger(), *full.Facts.StoredCrc);
    EXPECT_EQ(shown["crc_calculated"].toInteger(), *full.Facts.ComputedCrc);
    // The computed checksum is also compared with a value worked out by a separate testing helper.
    // Without this, show and the full load could agree on the same wrong value.
    EXPECT_EQ(shown["crc_calculated"].toInteger(),
              kelbrin::testing::LibOggCommentPageChecksum(bytes));
    EXPECT_EQ(shown["channels"].toInt(), bytes[39]);
    const QJsonValue record = shown["record"];
    // A file the load does not report as Found, here no_record.ogg, must still carry the record
    // key, set to null. That differs from a refused file, where the key is absent.
    if (full.Record != kelbrin::RecordSource::Found) {
      EXPECT_TRUE(record.isNull());
      continue;
    }
    const QJsonObject r = record.toObject();
    const kelbrin::TSoundAttributes& a = full.Attributes;
    EXPECT_EQ(r["version"].toInt(), 3);
    EXPECT_EQ(r["game_type"].toInteger(), a.GameType);
    // Floats must read back to the same single-precision value, bit for bit.
    EXPECT_EQ(AsFloat(r["base_value"]), a.BaseValue);
    EXPECT_EQ(AsFloat(r["min_dist"]), a.MinDist);
    EXPECT_EQ(AsFloat(r["max_dist"]), a.MaxDist);
    EXPECT_EQ(AsFloat(r["max_ai_dist"]), a.MaxAIDist);
  }
  // files[0] is record.ogg from SoundWithRecord. Its type has a name in the table, and its rate
  // and vendor are the fixture's own.
  const QJsonObject record = files[0].toObject();
  EXPECT_EQ(record["record"].toObject()["game_type_name"].toString(), "NPC_step");
  EXPECT_EQ(record["sample_rate"].toInt(), 44100);
  EXPECT_EQ(record["vendor"].toString(), "Kelbrin fixture encoder");
  // For bad_crc.ogg, the stored and calculated checksums must differ in show's output too.
  EXPECT_NE(files[1].toObject()["crc_file"], files[1].toObject()["crc_calculated"]);
  const QJsonObject stereoShown = files[3].toObject();
  EXPECT_EQ(stereoShown["channels"].toInt(), 2);
  EXPECT_EQ(stereoShown["sample_rate"].toInt(), 44100);
  EXPECT_TRUE(stereoShown["record"].toObject()["game_type_name"].isNull()) << "not in the table";
  EXPECT_EQ(stereoShown["record"].toObject()["game_type"].toInteger(), 0x12345678);
  // The byte 0xFF is not valid UTF-8, so it comes back as U+FFFD (EF BF BD). The quote, backslash
  // and 0x01 come back as themselves, which proves they were escaped in the JSON rather than
  // dropped or left raw.
  EXPECT_EQ(stereoShown["vendor"].toString(),
            QString::fromUtf8("enc \"q\" \\ \x01 \xEF\xBF\xBD end"));
  const QJsonObject refused = files[4].toObject();
  EXPECT_FALSE(refused["ok"].toBool());
  EXPECT_EQ(refused["error"].toString(), "Not an Ogg file.");
  // A refused file has no record key at all, unlike the null record of a file that merely lacks
  // one.
  EXPECT_FALSE(refused.contains("record"));
}

TEST(KelbrinShow, TextShowsTheValuesWithAPointAndFolderOptionFindsSounds) {
  ScratchDir dir;
  // The upper-case extension must still count as a sound. Exit status 0 shows that neither
  // readme.txt nor .hidden/c.ogg was taken up, since both hold NotASound bytes and would otherwise
  // have been refused.
  WriteBytes(dir / "sounds/b.OGG", SoundWithRecord());
  WriteBytes(dir / "sounds/sub/a.ogg", SoundWithoutRecord());
  WriteBytes(dir / "sounds/readme.txt", NotASound());
  WriteBytes(dir / "sounds/.hidden/c.ogg", NotASound());
  RunOptions german;
  german.environment = {"LC_ALL=de_DE.UTF-8"};

  const RunResult run = Kelbrin({"show", "-r", dir / "sounds"}, german);

  EXPECT_EQ(run.exitCode, 0) << run.err;
  const std::string& out = run.out;
  const std::size_t first = out.find(dir / "sounds/b.OGG");
  const std::size_t second = out.find(dir / "sounds/sub/a.ogg");
  ASSERT_NE(first, std::string::npos) << out;
  ASSERT_NE(second, std::string::npos) << out;
  // Only the relative order of these two files is asserted.
  EXPECT_LT(first, second);
  // The values must print with a decimal point and seven decimals even under the German locale.
  // "Record: none" comes from sub/a.ogg, which has no record.
  for (const char* expected :
       {"Game Sound Type:      NPC_step (0x20008000)", "Base Sound Volume:    0.5000000",
        "Minimum Distance:     1.2345680", "Maximum Distance:     80.0000000",
        "Maximum AI Distance:  40.0000000", "Channels:             1",
        "Sample rate:          44100 Hz", "Vendor:               Kelbrin fixture encoder",
        "Record:               none"}) {
    EXPECT_NE(out.find(expected), std::string::npos) << expected << "\n" << out;
  }
}

// Appends zero bytes after the last page. The file grows but its pages are unchanged, which is how
// the large cases are pushed past kSizeLimit.
Bytes Padded(Bytes bytes, std::size_t size) {
  bytes.resize(size, 0);
  return bytes;
}

// Keeps the first size bytes. size must not exceed bytes.size(), or the end iterator falls outside
// the vector.
Bytes Cut(const Bytes& bytes, std::size_t size) {
  return Bytes(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(size));
}

// Show reads only the head of a file, usually in one read: every size of comment page and of
// file must still give what the full load gives, including where it refuses the file.
TEST(KelbrinShow, HeadOfEveryShapeGivesWhatTheFullLoadGives) {
  ScratchDir dir;
  SoundFixtureOptions longPage;
  longPage.FirstComment = RecordBytes(3, 2.0f, 90.0f, 0.75f, 0x20008000u, 45.0f);
  longPage.Comments = {std::string(20000, 'x')};
  // The copy keeps longPage's record and replaces its comments: 30000 + 28000 characters plus
  // framing, close to the 255 × 255 = 65025-byte body an Ogg page can hold at most.
  SoundFixtureOptions fullPage = longPage;  // a comment page near the longest an Ogg page can be
  fullPage.Comments = {std::string(30000, 'y'), std::string(28000, 'z')};
  const Bytes withRecord = SoundWithRecord();
  const Bytes longHead = kelbrin::testing::MakeSoundFile(longPage);
  const Bytes fullHead = kelbrin::testing::MakeSoundFile(fullPage);
  // One byte past kSizeLimit, so every padded "large" case is over the limit whatever the size of
  // its sound.
  const std::size_t aboveLimit = static_cast<std::size_t>(kelbrin::kSizeLimit) + 1;
  struct Case {
    std::string name;
    Bytes bytes;
  };
  const std::vector<Case> cases = {
      {"record.ogg", withRecord},
      {"long_page.ogg", longHead},
      {"full_page.ogg", Padded(fullHead, 200000)},
      {"full_page_exact.ogg", fullHead},
      {"large.ogg", Padded(withRecord, aboveLimit)},
      {"large_long_page.ogg", Padded(longHead, aboveLimit)},  // page beyond the head read
      {"large_no_record.ogg", Padded(SoundWithoutRecord(), aboveLimit)},
      {"long_page_cut.ogg", Cut(longHead, 16384)},
      {"long_page_cut_later.ogg", Cut(longHead, longHead.size() - 500)},
      {"cut_in_table.ogg", Cut(withRecord, 90)},
      {"cut_after_table.ogg", Cut(withRecord, 341)},
      {"empty.ogg", {}},
  };
  std::vector<std::string> args{"show", "--json"};
  for (const Case& c : cases) {
    WriteBytes(dir / c.name, c.bytes);
    args.push_back(dir / c.name);
  }

  const RunResult run = Kelbrin(args);

  const QJsonArray files = ParseJsonArray(run.out);
  ASSERT_EQ(files.size(), static_cast<qsizetype>(cases.size())) << run.err;
  std::string refusals;
  for (std::size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(cases[i].name);
    const QJsonObject shown = files[static_cast<qsizetype>(i)].toObject();
    const kelbrin::SoundLoadResult full = Inspect(dir / cases[i].name);
    // A refusal is defined by the full load returning RecordSource::None. Show must mark exactly
    // those files as not ok, with the same report text.
    const bool refused = full.Record == kelbrin::RecordSource::None;
    const std::string report = full.Report ? kelbrin::TextOf(*full.Report) : "";
    ASSERT_EQ(shown["ok"].toBool(), !refused) << report;
    if (refused) {
      EXPECT_EQ(shown["error"].toString().toStdString(), report);
      // Refusals are collected in operand order, so stderr can be compared exactly: one line per
      // refused file and nothing else.
      refusals += dir / cases[i].name + ": " + report + "\n";
      continue;
    }
    EXPECT_EQ(shown["file_size"].toInteger(), static_cast<qint64>(cases[i].bytes.size()));
    EXPECT_EQ(shown["crc_file"].toInteger(), *full.Facts.StoredCrc);
    EXPECT_EQ(shown["crc_calculated"].toInteger(), *full.Facts.ComputedCrc);
    EXPECT_EQ(shown["crc_calculated"].toInteger(),
              kelbrin::testing::LibOggCommentPageChecksum(cases[i].bytes));
    const bool hasRecord = full.Record == kelbrin::RecordSource::Found;
    ASSERT_EQ(shown["record"].isObject(), hasRecord);
    if (hasRecord) {
      EXPECT_EQ(AsFloat(shown["record"].toObject()["max_dist"]), full.Attributes.MaxDist);
    }
  }
  EXPECT_EQ(run.err, refusals);
  // The exit status is 1 exactly when at least one file was refused.
  EXPECT_EQ(run.exitCode, refusals.empty() ? 0 : 1);
  // The shapes that matter were really met: a long page read whole, and the refusals.
  EXPECT_TRUE(files[1].toObject()["ok"].toBool());
  EXPECT_TRUE(files[3].toObject()["ok"].toBool());
  EXPECT_NE(refusals.find("long_page_cut.ogg: Not a valid Ogg sound file; the comment page is "
                          "cut short."),
            std::string::npos)
      << refusals;
  // large_long_page.ogg holds its whole page, yet it must be refused as cut short. Because show's
  // verdict must match the full load above, the full load refuses it too.
  EXPECT_NE(refusals.find("large_long_page.ogg: Not a valid Ogg sound file; the comment page "
                          "is cut short."),
            std::string::npos)
      << refusals;
}

// What has no length or cannot be opened for writing is refused without waiting on a read.
// The length comes from the last page, the numbers from the first: for sounds of known rate,
// channels and length; for a file cut short, from its last whole page, as the reference
// decoder reads it; for a file ending in junk longer than any page, unknown.
TEST(KelbrinShow, FormatOfSoundsOfKnownLengthRateAndChannels) {
  struct Case {
    const char* name;
    int channels;
    long rate;
    double seconds;
  };
  const Case cases[] = {{"mono_22050.ogg", 1, 22050, 0.5},
                        {"stereo_22050.ogg", 2, 22050, 1.0},
                        {"mono_44100.ogg", 1, 44100, 1.5},
                        {"stereo_44100.ogg", 2, 44100, 0.25}};
  ScratchDir dir;
  std::vector<std::string> args{"show", "--json"};
  SoundFixtureOptions options;
  // All files share one record, so only channels, rate and length differ between them.
  options.FirstComment = RecordBytes(3, 1.0f, 10.0f, 1.0f, 0x20008000u, 5.0f);
  for (const Case& c : cases) {
    options.Channels = c.channels;
    options.SampleRate = c.rate;
    options.Seconds = c.seconds;
    WriteBytes(dir / c.name, kelbrin::testing::MakeSoundFile(options));
    args.push_back(dir / c.name);
  }
  options.Channels = 1;
  options.SampleRate = 22050;
  options.Seconds = 3.0;
  const Bytes whole = kelbrin::testing::MakeSoundFile(options);
  // Dropping the last 10 bytes leaves the final page incomplete. The expected count is taken from
  // the reference decoder on the same cut bytes, and the length must come out below the full 3 s.
  const Bytes cut(whole.begin(), whole.end() - 10);
  WriteBytes(dir / "cut.ogg", cut);
  Bytes junk = whole;
  // The 70000 appended bytes are more than a largest Ogg page (27 + 255 + 65025 = 65307 bytes), so
  // the tail holds no whole last page. The length is then unknown, while the rate still comes from
  // the first page.
  junk.resize(whole.size() + 70000, 0x55);
  WriteBytes(dir / "junk.ogg", junk);
  args.push_back(dir / "cut.ogg");
  args.push_back(dir / "junk.ogg");

  const RunResult run = Kelbrin(args);
  // All six files are accepted: an unknown length is shown as null, not as a refusal.
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const QJsonArray files = ParseJsonArray(run.out);
  ASSERT_EQ(files.size(), 6);
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(cases[i].name);
    const QJsonObject shown = files[static_cast<int>(i)].toObject();
    const auto reference = kelbrin::testing::DecodeStreamFacts(ReadBytes(dir / cases[i].name));
    ASSERT_TRUE(reference);
    EXPECT_EQ(shown["channels"].toInt(), cases[i].channels);
    EXPECT_EQ(shown["sample_rate"].toInteger(), cases[i].rate);
    // The sample count must equal the reference decoder's exactly, while the length only has to
    // fall within 0.5 ms of the nominal seconds.
    EXPECT_EQ(shown["sample_count"].toInteger(), reference->SampleCount);
    EXPECT_NEAR(shown["length_seconds"].toDouble(), cases[i].seconds, 0.0005);
  }
  const auto cutReference = kelbrin::testing::DecodeStreamFacts(cut);
  ASSERT_TRUE(cutReference);
  const QJsonObject cutShown = files[4].toObject();
  EXPECT_EQ(cutShown["sample_count"].toInteger(), cutReference->SampleCount);
  EXPECT_LT(cutShown["length_seconds"].toDouble(), 3.0);
  const QJsonObject junkShown = files[5].toObject();
  EXPECT_TRUE(junkShown["sample_count"].isNull());
  EXPECT_TRUE(junkShown["length_seconds"].isNull());
  EXPECT_EQ(junkShown["sample_rate"].toInt(), 22050);

  // In text mode the file size is printed in bytes from the real file size and the length with
  // three decimals. The junk file prints "unknown" with its reason.
  const RunResult text = Kelbrin({"show", dir / "mono_44100.ogg", dir / "junk.ogg"});
  EXPECT_EQ(text.exitCode, 0) << text.err;
  EXPECT_NE(text.out.find("  File size:            " +
                          std::to_string(ReadBytes(dir / "mono_44100.ogg").size()) +
                          " bytes\n  Length:               1.500 s\n"),
            std::string::npos)
      << text.out;
  EXPECT_NE(text.out.find("  Length:               unknown (no last page found)\n"),
            std::string::npos)
      << text.out;
}

TEST(KelbrinShow, PipesAndFoldersAreRefused) {
  ScratchDir dir;
  // A FIFO with no writer: a blocking open for reading would wait for a writer, so the run
  // returning at all shows show does not block on it.
  ASSERT_EQ(::mkfifo((dir / "pipe.ogg").c_str(), 0644), 0);
  std::filesystem::create_directory(dir / "folder.ogg");

  const RunResult run = Kelbrin({"show", "--json", dir / "pipe.ogg", dir / "folder.ogg"});

  EXPECT_EQ(run.exitCode, 1);
  // The FIFO and the folder get different messages, printed on stderr in operand order and
  // repeated as each object's error.
  EXPECT_EQ(run.err, dir / "pipe.ogg" + ": Could not scan file for reading.\n" +
                         dir / "folder.ogg" + ": Could not open file for reading.\n");
  const QJsonArray files = ParseJsonArray(run.out);
  ASSERT_EQ(files.size(), 2);
  EXPECT_EQ(files[0].toObject()["error"].toString(), "Could not scan file for reading.");
  EXPECT_EQ(files[1].toObject()["error"].toString(), "Could not open file for reading.");
}

// Runs the test's children in another working folder, and returns to the old one.
class WorkingFolder {
 public:
  // The old path is saved before the change. The working folder is process-wide, so child
  // processes started inside this scope inherit it, and relative operands resolve against the new
  // folder.
  explicit WorkingFolder(const std::string& folder) : old_(std::filesystem::current_path()) {
    std::filesystem::current_path(folder);
  }
  ~WorkingFolder() { std::filesystem::current_path(old_); }

 private:
  std::filesystem::path old_;
};

// Files are opened by their folder and name: every way of writing a path, and files of the
// same name in different folders taken in turn, must each reach their own file.
TEST(KelbrinShow, EveryFormOfPathReachesItsOwnFile) {
  ScratchDir dir;
  // Each file is told apart by its maximum distance, so a shown value proves which file was
  // actually opened.
  const auto withMaxDist = [](float maxDist) {
    SoundFixtureOptions options;
    options.FirstComment = RecordBytes(3, 1.0f, maxDist, 0.5f, 0x20008000u, 10.0f);
    return kelbrin::testing::MakeSoundFile(options);
  };
  WriteBytes(dir / "top.ogg", withMaxDist(10.0f));
  WriteBytes(dir / "a/same.ogg", withMaxDist(20.0f));
  WriteBytes(dir / "b/same.ogg", withMaxDist(30.0f));
  std::filesystem::create_directory(dir / "folder.ogg");
  struct Case {
    std::string operand;
    float maxDist;  // 0: refused
  };
  // The operands use ./, .., a doubled slash and an absolute path. folder.ogg/ is a directory and
  // missing/ does not exist, and both must be refused with the open error.
  const std::vector<Case> cases = {
      {"top.ogg", 10.0f},         {"a/same.ogg", 20.0f},       {"b/same.ogg", 30.0f},
      {"a/same.ogg", 20.0f},      {"./b/same.ogg", 30.0f},     {"a/../top.ogg", 10.0f},
      {"a//same.ogg", 20.0f},     {dir / "b/same.ogg", 30.0f}, {"folder.ogg/", 0.0f},
      {"missing/same.ogg", 0.0f}, {"top.ogg", 10.0f},
  };
  std::vector<std::string> args{"show", "--json"};
  for (const Case& c : cases) args.push_back(c.operand);

  RunResult run;
  {
    // The block makes the destructor restore the old folder before the assertions run.
    const WorkingFolder inside(dir.Path());
    run = Kelbrin(args);
  }

  const QJsonArray files = ParseJsonArray(run.out);
  ASSERT_EQ(files.size(), static_cast<qsizetype>(cases.size())) << run.err;
  for (std::size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(cases[i].operand);
    const QJsonObject shown = files[static_cast<qsizetype>(i)].toObject();
    // The file key echoes the operand exactly as given, not a normalized path.
    EXPECT_EQ(shown["file"].toString().toStdString(), cases[i].operand);
    if (cases[i].maxDist == 0.0f) {
      EXPECT_EQ(shown["error"].toString(), "Could not open file for reading.");
    } else {
      EXPECT_EQ(AsFloat(shown["record"].toObject()["max_dist"]), cases[i].maxDist);
    }
  }
  // The two refused operands make the exit status 1.
  EXPECT_EQ(run.exitCode, 1);
}

TEST(KelbrinCheck, ListsEachProblemOnItsOwnLine) {
  ScratchDir dir;
  WriteBytes(dir / "good.ogg", SoundWithRecord());
  WriteBytes(dir / "bad_crc.ogg", SoundWithRecord(true));
  // Default options with a broken checksum and no record given, so the file has two problems and
  // check must print two separate lines for it.
  SoundFixtureOptions both;
  both.BreakChecksum = true;
  WriteBytes(dir / "both.ogg", kelbrin::testing::MakeSoundFile(both));
  WriteBytes(dir / "not.ogg", NotASound());
  // A snapshot taken before the run proves that check leaves the file untouched.
  const Bytes badBefore = ReadBytes(dir / "bad_crc.ogg");

  const RunResult problems =
      Kelbrin({"check", dir / "good.ogg", dir / "bad_crc.ogg", dir / "both.ogg", dir / "not.ogg"});
  const RunResult clean = Kelbrin({"check", dir / "good.ogg"});

  EXPECT_EQ(problems.exitCode, 1);
  // good.ogg prints no line. The refusal counts as a problem, which gives the summary 4 files: 3
  // with problems, 1 right.
  EXPECT_EQ(problems.out, dir / "bad_crc.ogg" +
                              ": wrong checksum: " + CrcText(dir / "bad_crc.ogg") + "\n" +
                              dir / "both.ogg" + ": wrong checksum: " + CrcText(dir / "both.ogg") +
                              "\n" + dir / "both.ogg" + ": no attribute record\n" +
                              dir / "not.ogg" + ": refused: Not an Ogg file.\n" +
                              "4 files: 3 with problems, 1 right\n");
  EXPECT_EQ(ReadBytes(dir / "bad_crc.ogg"), badBefore) << "check writes nothing";
  EXPECT_EQ(clean.exitCode, 0);
  // The summary line is printed even when no file has a problem.
  EXPECT_EQ(clean.out, "1 files: 0 with problems, 1 right\n") << "a success says so too";
}

TEST(KelbrinCommandLine, MistakesAreUsageErrorsAndHelpIsAvailable) {
  ScratchDir dir;
  WriteBytes(dir / "a.ogg", SoundWithRecord());
  const Bytes before = ReadBytes(dir / "a.ogg");
  // Each case gives arguments, the expected exit status and a text for the helper. Misuse exits
  // with 2: no command, an unknown command, a missing operand or folder, an unknown type name, a
  // type number not accepted, a comma decimal, an empty value, a missing value, a missing copy
  // target, and fix --force. Help exits with 0.
  ExpectCommandLineCases("kelbrin-cli",
                         {
                             {{}, 2, ""},
                             {{"play"}, 2, ""},
                             {{"show"}, 2, ""},
                             {{"check", "-r", dir / "missing"}, 2, ""},
                             {{"set", dir / "a.ogg", "--type", "NPC_whistling"}, 2, ""},
                             {{"set", dir / "a.ogg", "--type", "0x20008001"}, 2, ""},
                             {{"set", dir / "a.ogg", "--volume", "1,5"}, 2, ""},
                             {{"set", dir / "a.ogg", "--max-dist", ""}, 2, ""},
                             {{"set", dir / "a.ogg", "--ai-dist"}, 2, ""},
                             {{"copy", dir / "a.ogg"}, 2, ""},
                             {{"fix", "--force", dir / "a.ogg"}, 2, ""},
                             {{"--help"}, 0, "Usage: kelbrin-cli COMMAND"},
                             {{"show", "--help"}, 0, "Usage: kelbrin-cli show"},
                             {{"set", "--help"}, 0, "Usage: kelbrin-cli set"},
                             {{"check", "--help"}, 0, "Usage: kelbrin-cli check"},
                             {{"fix", "--help"}, 0, "Usage: kelbrin-cli fix"},
                             {{"copy", "--help"}, 0, "Usage: kelbrin-cli copy"},
                         });
  // None of the rejected commands changed a.ogg, and no other entry appeared in the folder.
  EXPECT_EQ(ReadBytes(dir / "a.ogg"), before);
  EXPECT_EQ(EntriesOf(dir.Path()).size(), 1u);
}

}  // namespace

// The game's rules: one line per problem in the shared form beside today's findings, a count
// per severity when any was found, the exit status set by what stops the game.
TEST(KelbrinCheck, TheGamesRulesGetALineEach) {
  ScratchDir dir;
  kelbrin::testing::SoundFixtureOptions slow;
  // The integer arguments convert to floats. Only the 22050 Hz rate is set to draw a game-rule
  // finding here.
  slow.FirstComment = kelbrin::testing::RecordBytes(3, 2, 100, 1, 0, 50);
  slow.SampleRate = 22050;
  WriteBytes(dir / "slow.ogg", kelbrin::testing::MakeSoundFile(slow));
  // The copy keeps the record but uses 44100 Hz and two channels, so only the stereo note applies
  // to it.
  kelbrin::testing::SoundFixtureOptions stereo = slow;
  stereo.SampleRate = 44100;
  stereo.Channels = 2;
  WriteBytes(dir / "stereo.ogg", kelbrin::testing::MakeSoundFile(stereo));
  WriteBytes(dir / "none.ogg", SoundWithoutRecord());

  const RunResult all = Kelbrin({"check", dir / "none.ogg", dir / "slow.ogg", dir / "stereo.ogg"});
  EXPECT_EQ(all.exitCode, 1);
  // A missing record is counted as "wrong in game", matching its "wrong" severity in the JSON
  // below. The crash makes the exit status 1.
  EXPECT_EQ(all.out, dir / "none.ogg" + ": no attribute record\n" + dir / "slow.ogg" +
                         ": sample-rate (crash): sample rate 22050 Hz, the game plays 44100 Hz "
                         "only: Invalid source rate\n" +
                         dir / "stereo.ogg" +
                         ": stereo (note): two channels: the game does not place a stereo sound "
                         "in the world\n"
                         "3 files: 3 with problems, 0 right\n"
                         "3 files checked: 1 crash, 1 wrong in game, 1 note\n");

  const RunResult note = Kelbrin({"check", dir / "stereo.ogg"});
  // Exit status 0: a note alone does not fail the run.
  EXPECT_EQ(note.exitCode, 0) << "a note fails nothing";

  // --codes stereo keeps only that rule, so slow.ogg's sample-rate crash is not reported, the file
  // counts as right, and the exit status is 0.
  const RunResult chosen = Kelbrin({"check", dir / "slow.ogg", "--codes", "stereo"});
  EXPECT_EQ(chosen.exitCode, 0);
  EXPECT_EQ(chosen.out, "1 files: 0 with problems, 1 right\n");

  // With --json, check prints one row per problem, with its code and severity, in operand order.
  const RunResult json = Kelbrin({"check", dir / "none.ogg", dir / "slow.ogg", "--json"});
  const QJsonArray rows = QJsonDocument::fromJson(QByteArray::fromStdString(json.out)).array();
  ASSERT_EQ(rows.size(), 2) << json.out;
  EXPECT_EQ(rows[0].toObject()["code"].toString(), "record-missing");
  EXPECT_EQ(rows[0].toObject()["severity"].toString(), "wrong");
  EXPECT_EQ(rows[1].toObject()["code"].toString(), "sample-rate");
  EXPECT_EQ(json.exitCode, 1);
}
