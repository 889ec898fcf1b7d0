/*
 * Tests for loading and saving Ogg Vorbis sound files whose first comment holds a binary attribute
 * record. Test files are built in memory by fixtures, some malformed, some cut short and some very
 * large, and checked by libogg and decoder helpers as well as by the code under test. Every test
 * follows the same order of calls: LoadSoundBytes or LoadSoundFile returns a SoundLoadResult with
 * the record's source, a report, info lines and a file buffer; StampRecord writes a record into
 * that buffer only; WriteSoundData then puts the buffer on disk, optionally after a backup. The
 * POSIX-only tests fork children, some running as an unprivileged account, so that permission bits
 * apply.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "info_lines.h"
#include "ogg_page.h"
#include "sound_file.h"
#include "sound_fixtures.h"
#include "sound_messages.h"
#ifndef _WIN32
#include "test_support/child_process.h"
#include "test_support/whole_files.h"
#endif

namespace kelbrin {
namespace {

using testing::Bytes;
using testing::SoundFixtureOptions;

// Exact report texts; the tests compare whole strings, so any change to the wording must be made
// here too.
const std::string kInsertedText = "Comment block inserted.  Adjust values and click Apply to fix.";
const std::string kLacingLine = "  ** Inserted new segment lacing byte **";
const std::string kBadCrcText = "File has a bad CRC checksum. Click Apply to fix.";

// Places the record's bytes as the file's first comment, which is where the loader looks for it.
SoundFixtureOptions WithRecord(const TSoundAttributes& a) {
  SoundFixtureOptions options;
  options.FirstComment =
      testing::RecordBytes(a.Version, a.MinDist, a.MaxDist, a.BaseValue, a.GameType, a.MaxAIDist);
  return options;
}

// A load's report as rendered, "" for none.
std::string ReportOf(const SoundLoadResult& loaded) {
  return loaded.Report ? TextOf(*loaded.Report) : std::string();
}

// Passes the buffer's own length as the file size, so every load through here counts as a complete
// read.
SoundLoadResult Load(const Bytes& file) {
  return LoadSoundBytes(file, static_cast<int64_t>(file.size()));
}

bool Contains(const std::vector<std::string>& lines, const std::string& line) {
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// Byte 84 is the comment page's segment count, because that page starts at 58 and the count sits
// 26 bytes into an Ogg page header. The body follows right after the lacing table, so with 3
// segments it starts 3 bytes past kCommentSegmentTableOffset.
std::size_t BodyStart(const Bytes& file) { return kCommentSegmentTableOffset + file[84]; }

TEST(LoadSoundBytes, ShowsTheRecordAndTheFactsOfARealFile) {
  // The record's fields are chosen to differ from DefaultAttributes, so a loader that fell back to
  // defaults would fail SameAttributes.
  const TSoundAttributes record{3, 1.5f, 40.0f, 0.75f, 0x20008000, 25.0f};
  struct Case {
    int channels;
    long rate;
    std::string channelLine;
  };
  // Two channels add the "(* not for SoC *)" marker; one channel leaves a trailing space instead,
  // and the comparison is exact.
  const Case cases[] = {{1, 22050, "Number of channels:  1 "},
                        {2, 44100, "Number of channels:  2 (* not for SoC *)"}};
  for (const Case& c : cases) {
    SoundFixtureOptions options = WithRecord(record);
    options.Channels = c.channels;
    options.SampleRate = c.rate;
    options.Vendor = "Twenty-nine characters long!!";
    // Asserts the exact length, because the expected vendor line is written out by hand below.
    ASSERT_EQ(options.Vendor.size(), 29u);
    const Bytes file = testing::MakeSoundFile(options);
    const SoundLoadResult r = Load(file);

    ASSERT_EQ(r.Record, RecordSource::Found) << ReportOf(r);
    EXPECT_TRUE(SameAttributes(r.Attributes, record));
    EXPECT_EQ(r.Attributes.GameType, record.GameType);
    EXPECT_EQ(ReportOf(r), "");
    // A file with a good record and a good checksum needs no write, yet it must still be writable.
    EXPECT_FALSE(r.WriteDue);
    EXPECT_TRUE(r.File.CanWrite());
    EXPECT_TRUE(r.File.CommentHeaderFound);
    EXPECT_TRUE(r.ReadThrough);
    EXPECT_EQ(r.File.BytesRead, static_cast<int64_t>(file.size()));
    EXPECT_TRUE(r.SelectFirstInfoLine);
    const std::string crc =
        InfoLinesOf(r.Facts).size() > 7 ? InfoLinesOf(r.Facts)[7].substr(23, 8) : "";
    const std::vector<std::string> expected = {
        c.channelLine,
        "Audio sample rate:     " + std::to_string(c.rate) + " Hz",
        InfoLinesOf(r.Facts).at(2),  // the encoder's bitrates; their layout is checked below
        InfoLinesOf(r.Facts).at(3),
        "Vendor:",
        "  Twenty-nine characters long!!",
        "File size:                        " + std::to_string(file.size()) + " bytes",
        "Comment CRC:           " + crc + " (File)",
        "Comment CRC:           " + crc + " (Calculated)",
    };
    EXPECT_EQ(InfoLinesOf(r.Facts), expected);
    // rfind with position 0 is a starts-with test.
    EXPECT_EQ(InfoLinesOf(r.Facts)[2].rfind("Nominal bitrate:           ", 0), 0u);
    EXPECT_NE(InfoLinesOf(r.Facts)[3].find(" / "), std::string::npos);
    EXPECT_EQ(crc.size(), 8u);
    // The stored checksum must equal what libogg computes for the comment page, not just the
    // loader's own calculation.
    EXPECT_EQ(*r.Facts.StoredCrc, testing::LibOggCommentPageChecksum(file));
    // The in-memory copy keeps the checksum field zeroed until a write.
    EXPECT_EQ(r.File.FileBuffer[80] | r.File.FileBuffer[81] | r.File.FileBuffer[82] |
                  r.File.FileBuffer[83],
              0);
  }
}

TEST(LoadSoundBytes, ABadChecksumIsReportedAndDue) {
  SoundFixtureOptions options = WithRecord(DefaultAttributes());
  options.BreakChecksum = true;
  const Bytes file = testing::MakeSoundFile(options);
  // Confirms that the broken checksum is not a quirk of this loader: libogg rejects the page too.
  ASSERT_TRUE(testing::OggStreamProblem(file));  // libogg refuses the broken page too
  const SoundLoadResult r = Load(file);
  EXPECT_EQ(r.Record, RecordSource::Found);
  EXPECT_TRUE(r.CrcMismatch);
  EXPECT_TRUE(r.WriteDue);
  EXPECT_EQ(ReportOf(r), kBadCrcText);
  EXPECT_NE(*r.Facts.StoredCrc, *r.Facts.ComputedCrc);
  const std::size_t lines = InfoLinesOf(r.Facts).size();
  // The last two info lines are the File and Calculated checksums, and here their eight hex digits
  // must differ.
  EXPECT_NE(InfoLinesOf(r.Facts)[lines - 2].substr(23, 8),
            InfoLinesOf(r.Facts)[lines - 1].substr(23, 8));

  // Writing the unchanged record mends the page.
  SoundLoadResult loaded = r;
  ASSERT_TRUE(StampRecord(loaded.File, loaded.Attributes));
  EXPECT_EQ(testing::OggStreamProblem(loaded.File.FileBuffer), std::nullopt);
  Bytes mended = file;
  // The stamped buffer must equal the input with only byte 80 changed by this xor. StampRecord
  // therefore rewrote the checksum and touched no other byte.
  mended[80] ^= 0x5A;
  EXPECT_EQ(loaded.File.FileBuffer, mended);
}

// After an insertion and a write: libogg reads every page, the decoder gives the same sound,
// the comments are intact behind the new record, and a reload finds the record.
void ExpectInsertedAndWritable(const Bytes& original, std::size_t grown, bool lacingAdded,
                               const std::vector<std::string>& oldComments) {
  // The input has no record, so the load itself must insert one and enlarge the in-memory buffer
  // before any write.
  SoundLoadResult r = Load(original);
  ASSERT_EQ(r.Record, RecordSource::Inserted) << ReportOf(r);
  EXPECT_EQ(ReportOf(r), kInsertedText);
  EXPECT_TRUE(r.WriteDue);
  EXPECT_TRUE(SameAttributes(r.Attributes, DefaultAttributes()));
  // Both the recorded size and the buffer already include the grown bytes, although nothing has
  // been saved yet.
  EXPECT_EQ(r.File.FileSize, static_cast<int64_t>(original.size() + grown));
  EXPECT_EQ(r.File.FileBuffer.size(), original.size() + grown);
  // The lacing notice appears exactly when the insertion had to add a segment.
  EXPECT_EQ(Contains(InfoLinesOf(r.Facts), kLacingLine), lacingAdded);
  EXPECT_EQ(InfoLinesOf(r.Facts).back(),
            "New file size:                " + std::to_string(original.size() + grown) +
                " bytes (when saved)");
  ASSERT_TRUE(r.File.CanWrite());

  // Values unlike the defaults, so the checks below prove that the stamp replaced the inserted
  // default record.
  const TSoundAttributes edited{3, 4.0f, 80.0f, 1.25f, 0x80200000, 30.0f};
  ASSERT_TRUE(StampRecord(r.File, edited));
  const Bytes& written = r.File.FileBuffer;
  EXPECT_EQ(testing::OggStreamProblem(written), std::nullopt);
  // The audio must decode to identical samples, so insertion and stamping may change only the
  // comment header.
  EXPECT_EQ(testing::DecodeSamples(written), testing::DecodeSamples(original));
  const auto comments = testing::DecodeComments(written);
  ASSERT_TRUE(comments);
  // The comment count grows by one, the record in front; the old comments must follow in their
  // original order.
  ASSERT_EQ(comments->Comments.size(), oldComments.size() + 1);
  const auto recordBytes = AttributesToBytes(edited);
  EXPECT_EQ(comments->Comments[0], std::string(recordBytes.begin(), recordBytes.end()));
  EXPECT_TRUE(std::equal(oldComments.begin(), oldComments.end(), comments->Comments.begin() + 1));

  // A reload of the written bytes must find the record, with no checksum complaint and no report.
  const SoundLoadResult again = Load(written);
  EXPECT_EQ(again.Record, RecordSource::Found);
  EXPECT_TRUE(SameAttributes(again.Attributes, edited));
  EXPECT_FALSE(again.CrcMismatch);
  EXPECT_EQ(ReportOf(again), "");
}

TEST(RecordInsertion, KeepsEveryPageValidAndTheSoundUnchanged) {
  const auto version5Bytes = testing::RecordBytes(5, 1, 2, 1, 0, 3);
  const std::string version5(version5Bytes.begin(), version5Bytes.end());
  struct Case {
    const char* name;
    std::optional<int> lastLacing;
    std::vector<std::string> comments;
    std::size_t grown;
    bool lacingAdded;
  };
  // 28 bytes matches a four-byte comment length plus the 24-byte record. A packet whose last
  // lacing value is 227 or more would pass 254 with 28 added (227 + 28 = 255), so it needs a new
  // lacing byte and grows by 29. 226 + 28 = 254 still fits in its last segment, and after "255
  // followed by 0" the 0 becomes 28.
  const Case cases[] = {
      {"no user comments", std::nullopt, {}, 28, false},
      {"ordinary comments", std::nullopt, {"TITLE=shot", "ARTIST=me"}, 28, false},
      {"last lacing 226", 226, {}, 28, false},
      {"last lacing 227", 227, {}, 29, true},
      {"last lacing 254", 254, {}, 29, true},
      {"255 followed by 0", 0, {}, 28, false},
      {"24-byte first comment with version 5", std::nullopt, {version5, "X=y"}, 28, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SoundFixtureOptions options;
    options.Comments = c.comments;
    options.LastLacingValue = c.lastLacing;
    const Bytes file = testing::MakeSoundFile(options);
    std::vector<std::string> old = c.comments;
    // Steering the lacing makes the fixture add a padding comment, so the expected old comments
    // are read back from the file rather than taken from the case.
    if (c.lastLacing) {
      const auto decoded = testing::DecodeComments(file);
      ASSERT_TRUE(decoded);
      old = decoded->Comments;  // includes the padding comment that steers the lacing
    }
    ExpectInsertedAndWritable(file, c.grown, c.lacingAdded, old);
  }
}

TEST(RecordInsertion, SteeredLacingValuesAreWhatTheFixtureClaims) {
  for (int last : {0, 226, 227}) {
    SoundFixtureOptions options;
    options.LastLacingValue = last;
    const Bytes file = testing::MakeSoundFile(options);
    // The lacing table starts at 85; skipping the 255s lands on the packet's final lacing value.
    std::size_t i = 85;
    while (file[i] == 255) ++i;
    EXPECT_EQ(file[i], last);
    if (last == 0) {
      // A final 0 is only meaningful after a 255, marking a packet whose length is an exact
      // multiple of 255.
      EXPECT_EQ(file[i - 1], 255);
    }
  }
}

TEST(RecordInsertion, RefusedWhenThePageHasNoRoomForAnotherSegment) {
  // A comment packet of 255 + last bytes, then further segments up to 255 on the page.
  auto fullPage = [](uint8_t last) {
    const std::size_t packetLength = 255 + last;
    // 7 bytes of packet type plus "vorbis", 4 for the vendor length with an empty vendor, 4 for
    // the comment count, 4 for the one comment's length and 1 framing byte: 20 bytes, so the
    // padding comment brings the packet to 255 + last.
    const std::size_t fixedPart = 7 + 4 + 4 + 4 + 1;  // signature, lengths, count, framing
    testing::RawHeadOptions raw;
    raw.Body = testing::CommentPacket("", {std::string(packetLength - fixedPart, 'p')});
    raw.Lacing = {255, last};
    // Fills the table to the Ogg maximum of 255 segments, so no lacing byte can be added to the
    // page.
    while (raw.Lacing.size() < 255) {
      raw.Lacing.push_back(255);
      raw.Body.insert(raw.Body.end(), 255, 0x55);
    }
    return testing::MakeRawHead(raw);
  };
  // With a final value of 227, inserting 28 bytes needs a new segment, and the full table cannot
  // take one, so the load refuses.
  const SoundLoadResult full = Load(fullPage(227));
  EXPECT_EQ(full.Record, RecordSource::None);
  EXPECT_EQ(ReportOf(full),
            "Comment page has no room for another segment; the comment block cannot be inserted.");
  EXPECT_FALSE(full.File.CanWrite());

  // Ending in 226 it needs no new segment and fits.
  const Bytes fitting = fullPage(226);
  SoundLoadResult fits = Load(fitting);
  ASSERT_EQ(fits.Record, RecordSource::Inserted) << ReportOf(fits);
  // The segment count stays 255, and the packet's second lacing value becomes 226 + 28 = 254.
  EXPECT_EQ(fits.File.FileBuffer[84], 255);
  EXPECT_EQ(fits.File.FileBuffer[86], 254);
  EXPECT_EQ(fits.File.FileSize, static_cast<int64_t>(fitting.size() + 28));
}

TEST(LoadSoundBytes, StructuralProblemsStopWithTheirReport) {
  const Bytes good = testing::MakeSoundFile(WithRecord(DefaultAttributes()));
  const std::size_t body = BodyStart(good);
  auto changed = [&](std::size_t at, uint8_t value) {
    Bytes b = good;
    b[at] = value;
    return b;
  };
  // Wraps a hand-made packet in a head whose lacing is computed by the fixture unless one is
  // given.
  auto rawWithBody = [](Bytes body, std::vector<uint8_t> lacing = {}) {
    testing::RawHeadOptions raw;
    raw.Body = std::move(body);
    raw.Lacing = std::move(lacing);
    return testing::MakeRawHead(raw);
  };
  Bytes packet = testing::CommentPacket("v", {});
  Bytes hugeVendor = packet;
  // Vendor length bytes 7 to 10 are little-endian, so this makes the length 0x7FFFFFFF, far past
  // the packet.
  hugeVendor[7] = hugeVendor[8] = hugeVendor[9] = 0xFF;
  hugeVendor[10] = 0x7F;
  Bytes negativeVendor = packet;
  // Setting the top byte's high bit makes the vendor length negative when it is read as a signed
  // 32-bit value.
  negativeVendor[10] = 0x80;
  Bytes negativeCount = packet;
  // With a one-byte vendor the comment count starts at byte 12, so byte 15 is its top byte, and
  // 0xFF makes the count negative.
  negativeCount[12 + 3] = 0xFF;
  Bytes shortRecord = testing::CommentPacket("v", {std::string(24, 'r')});
  shortRecord.resize(shortRecord.size() - 10);  // the 24 bytes run past the packet

  const std::string cut =
      "Not a valid Ogg Vorbis comment header; it is cut short or its lengths are out of range.";
  struct Case {
    const char* name;
    Bytes file;
    std::string report;
  };
  const std::vector<Case> cases = {
      {"empty", {}, "Not an Ogg file."},
      {"three bytes", {'O', 'g', 'g'}, "Not an Ogg file."},
      {"another format", Bytes(200, 'R'), "Not an Ogg file."},
      {"first page not 58 bytes", changed(58, 'X'), "Not a valid Ogg sound file."},
      {"ends inside the first page", Bytes(good.begin(), good.begin() + 60),
       "Not a valid Ogg sound file."},
      {"no segments", changed(84, 0), "Not a valid Ogg sound file; no comment page segments."},
      {"segment table past the end", Bytes(good.begin(), good.begin() + 86),
       "Not a valid Ogg sound file; the comment page is cut short."},
      {"signature 0xE0", changed(body, 0xE0), "Invalid Ogg Vorbis comment header char: 0xE0"},
      {"signature letter", changed(body + 3, 'R'), "Invalid Ogg Vorbis comment header char: 0x52"},
      {"vendor length past the packet", rawWithBody(hugeVendor), cut},
      {"negative vendor length", rawWithBody(negativeVendor), cut},
      {"negative comment count", rawWithBody(negativeCount), cut},
      {"record past the packet", rawWithBody(shortRecord), cut},
      {"packet shorter than its fields", rawWithBody({0x03, 'v', 'o', 'r', 'b', 'i', 's', 0}), cut},
      {"header continues on the next page", rawWithBody(Bytes(510, 0x03), {255, 255}),
       "Invalid Ogg Vorbis comment header char: 0x03"},
  };
  for (const Case& c : cases) {
    const SoundLoadResult r = Load(c.file);
    EXPECT_EQ(ReportOf(r), c.report) << c.name;
    EXPECT_EQ(r.Record, RecordSource::None) << c.name;
    EXPECT_FALSE(r.File.CanWrite()) << c.name;
    // Every structural failure must also leave no info line selected.
    EXPECT_FALSE(r.SelectFirstInfoLine) << c.name;
  }
}

TEST(LoadSoundBytes, AHeaderThatContinuesOnTheNextPageIsRefused) {
  Bytes body = testing::CommentPacket("", {std::string(600, 'c')});
  // A lacing of 255, 255 describes a 510-byte segment run with no final value below 255, so the
  // packet goes on past this page.
  body.resize(510);  // the page ends inside the packet
  testing::RawHeadOptions raw;
  raw.Lacing = {255, 255};
  raw.Body = body;
  const SoundLoadResult r = Load(testing::MakeRawHead(raw));
  EXPECT_EQ(ReportOf(r), "Comment header continues on the next page; it cannot be edited.");
  EXPECT_FALSE(r.File.CanWrite());
  // The four stream lines come from the first page, which was read before the comment page was
  // rejected.
  EXPECT_EQ(InfoLinesOf(r.Facts).size(), 4u);  // the stream facts were listed before the stop
}

TEST(LoadSoundBytes, FilesCutShortAreReportedNeverWritable) {
  for (bool withRecord : {true, false}) {
    const Bytes whole = testing::MakeSoundFile(withRecord ? WithRecord(DefaultAttributes())
                                                          : SoundFixtureOptions{});
    const std::size_t pageEnd = kCommentPageStart + *CommentPageLength(whole.data(), whole.size());
    std::vector<std::size_t> cuts;
    // Every length up to 40 bytes past the comment page, then every 97th byte, keeps the run short
    // while still covering each header field.
    for (std::size_t n = 0; n < pageEnd + 40 && n < whole.size(); ++n) cuts.push_back(n);
    for (std::size_t n = pageEnd + 40; n < whole.size(); n += 97) cuts.push_back(n);
    for (std::size_t n : cuts) {
      const Bytes part(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(n));
      // A file that is really this short.
      const SoundLoadResult shortFile = Load(part);
      // Once the comment page is whole, a short audio tail does not stop the load: the record is
      // either found or inserted.
      if (n < pageEnd) {
        EXPECT_NE(ReportOf(shortFile), "") << n;
        EXPECT_EQ(shortFile.Record, RecordSource::None) << n;
        EXPECT_FALSE(shortFile.File.CanWrite()) << n;
      } else {
        EXPECT_NE(shortFile.Record, RecordSource::None) << n;
      }
      // A read that delivered fewer bytes than the file holds must never lead to a write.
      const SoundLoadResult shortRead = LoadSoundBytes(part, static_cast<int64_t>(whole.size()));
      EXPECT_FALSE(shortRead.File.CanWrite()) << n;
    }
  }
}

#ifndef _WIN32
// POSIX only: permission bits checked as another account in a forked child, and a pipe.
TEST(LoadSoundFile, RefusesWhatItCannotReadAndLoadsWhatItCannotWrite) {
  testing::TempFolder folder;
  const std::string missing = folder.File("missing.ogg");
  EXPECT_EQ(ReportOf(LoadSoundFile(missing)), "Could not open file for reading.");
  // A folder path is refused with the same report as a missing file.
  EXPECT_EQ(ReportOf(LoadSoundFile(folder.Path())), "Could not open file for reading.");

  const std::string readOnly = folder.File("ro.ogg");
  const std::string unreadable = folder.File("none.ogg");
  testing::WriteWholeFile(readOnly, testing::MakeSoundFile(WithRecord(DefaultAttributes())));
  testing::WriteWholeFile(unreadable, testing::MakeSoundFile(WithRecord(DefaultAttributes())));
  // 0444 is readable but not writable, and 0200 is writable but not readable. The folder's 0755
  // lets the child reach both.
  ASSERT_EQ(chmod(readOnly.c_str(), 0444), 0);
  ASSERT_EQ(chmod(unreadable.c_str(), 0200), 0);
  ASSERT_EQ(chmod(folder.Path().c_str(), 0755), 0);
  // An unprivileged child is needed because a privileged account ignores permission bits.
  EXPECT_TRUE(test_support::HoldsInChild(test_support::UnprivilegedChild(), [&] {
    const SoundLoadResult r = LoadSoundFile(readOnly);
    const SoundLoadResult none = LoadSoundFile(unreadable);
    // A read-only file still loads fully, with its nine info lines and no report; only the write
    // error EACCES is kept for later.
    return r.Record == RecordSource::Found && ReportOf(r).empty() && r.File.WriteError == EACCES &&
           InfoLinesOf(r.Facts).size() == 9 &&
           ReportOf(none) == "Could not open file for reading." &&
           none.Record == RecordSource::None;
  }));
}

// A pipe named like a sound has no writer here: opening it for a blocking read would wait
// for ever. It is refused at once (the child's alarm only stops a load that hangs).
TEST(LoadSoundFile, PipesAndFoldersAreRefusedWithoutWaiting) {
  testing::TempFolder folder;
  const std::string pipe = folder.File("pipe.ogg");
  // A fifo with no writer; opening it for reading would block.
  ASSERT_EQ(mkfifo(pipe.c_str(), 0666), 0);
  std::filesystem::create_directory(folder.File("folder.ogg"));
  EXPECT_TRUE(test_support::HoldsInChild({}, [&] {
    alarm(30);
    // The pipe is caught by the scan before any open, and a directory fails at the open.
    return ReportOf(LoadSoundFile(pipe)) == "Could not scan file for reading." &&
           ReportOf(LoadSoundFile(folder.File("folder.ogg"))) ==
               "Could not open file for reading.";
  }));
}
#endif  // _WIN32

// Large files: the limit is inclusive, and above it only the head is read.
class SizeLimit : public ::testing::Test {
 protected:
  // Stereo, 44100 Hz and top quality, padded by the fixture to exactly the requested total size.
  static Bytes Make(int64_t size, bool withRecord) {
    SoundFixtureOptions options =
        withRecord ? WithRecord(DefaultAttributes()) : SoundFixtureOptions{};
    options.Channels = 2;
    options.SampleRate = 44100;
    options.Quality = 1.0f;
    options.TotalSize = size;
    return testing::MakeSoundFile(options);
  }
  testing::TempFolder folder_;
};

TEST_F(SizeLimit, AtTheLimitTheWholeFileIsReadAndWritable) {
  for (bool withRecord : {true, false}) {
    SCOPED_TRACE(withRecord ? "with record" : "without record");
    // kSizeLimit is 10485760 bytes, and a file of exactly that size is still read in full.
    const Bytes file = Make(kSizeLimit, withRecord);
    ASSERT_EQ(file.size(), 10485760u);
    ASSERT_EQ(testing::OggStreamProblem(file), std::nullopt);
    const std::string path = folder_.File("limit.ogg");
    testing::WriteWholeFile(path, file);
    SoundLoadResult r = LoadSoundFile(path);
    EXPECT_FALSE(r.File.HeadersOnly);
    EXPECT_EQ(r.File.BytesRead, 10485760);
    // Without a record the load inserts one, which makes a write due.
    EXPECT_EQ(r.Record, withRecord ? RecordSource::Found : RecordSource::Inserted);
    ASSERT_TRUE(r.File.CanWrite());
    ASSERT_TRUE(StampRecord(r.File, DefaultAttributes()));
    ASSERT_TRUE(WriteSoundData(r.File, path, false).Written);
    const Bytes written = testing::ReadWholeFile(path);
    // Inserting adds 28 bytes, which pushes the saved file one past the limit.
    EXPECT_EQ(written.size(), withRecord ? 10485760u : 10485760u + 28u);
    EXPECT_EQ(testing::OggStreamProblem(written), std::nullopt);
    // After the insertion the file is above the limit, yet its head shows the new record.
    const SoundLoadResult again = LoadSoundFile(path);
    // The enlarged file is now read only in its head, yet the new record lies in that head and
    // loads cleanly.
    EXPECT_EQ(again.File.HeadersOnly, !withRecord);
    EXPECT_EQ(again.Record, RecordSource::Found);
    EXPECT_FALSE(again.CrcMismatch);
  }
}

TEST_F(SizeLimit, AboveTheLimitOnlyTheHeadIsReadAndNothingIsWritable) {
  struct Case {
    bool withRecord;
    RecordSource record;
    std::string report;
  };
  const Case cases[] = {
      {true, RecordSource::Found, "Large file, reading just headers."},
      {false, RecordSource::None,
       "File size > 10485760 bytes; not a GSC sound - it cannot be viewed/edited."},
  };
  for (const Case& c : cases) {
    const Bytes file = Make(kSizeLimit + 1, c.withRecord);
    ASSERT_EQ(file.size(), 10485761u);
    const std::string path = folder_.File("large.ogg");
    testing::WriteWholeFile(path, file);
    const SoundLoadResult r = LoadSoundFile(path);
    EXPECT_TRUE(r.File.HeadersOnly);
    EXPECT_EQ(r.File.ReadSize, 10240);
    EXPECT_EQ(r.File.BytesRead, 10240);
    EXPECT_EQ(r.File.FileBuffer.size(), 10240u);
    EXPECT_EQ(r.Record, c.record);
    EXPECT_EQ(ReportOf(r), c.report);
    EXPECT_FALSE(r.File.CanWrite());
    // The reported size is the size on disk, not the 10240 bytes that were read.
    EXPECT_TRUE(Contains(InfoLinesOf(r.Facts), "File size:                        10485761 bytes"));
  }
}

#ifndef _WIN32
// The backup asked for with a write: a file of its own holding the old bytes, made before the
// write or the write does not happen; removed again when the write that made it fails. Run as
// the unprivileged user, whom a folder's permission bits bind.
TEST(WriteSoundData, TheBackupIsACopyMadeFirstOrNothingIsWritten) {
  enum class Layout {
    kPlain,         // list/s.ogg
    kOldBackup,     // list/s.ogg and a list/s.ogg.bak from an earlier write
    kHardLinked,    // list/s.ogg, also named deployed/s.ogg
    kLockedList,    // list/s.ogg links to real/s.ogg; nobody may create files in list/
    kLockedTarget,  // list/s.ogg links to real/s.ogg; nobody may create files in real/
  };
  struct Case {
    const char* name;
    Layout layout;
    bool written;
    const char* told;  // the start of the report of a failure
    bool backupLeft;
  };
  const Case cases[] = {
      {"a plain sound", Layout::kPlain, true, "", true},
      {"an earlier backup is kept", Layout::kOldBackup, true, "", true},
      {"a sound with a second name: both see the edit, the backup does not", Layout::kHardLinked,
       true, "", true},
      {"no backup can be made: nothing is written", Layout::kLockedList, false,
       "Nothing written: cannot make backup s.ogg.bak: Permission denied", false},
      {"the write fails after a fresh backup: the backup goes too", Layout::kLockedTarget, false,
       "Problem creating/writing updated file s.ogg: its folder allows no new file, which a safe "
       "write needs (Permission denied)",
       false},
  };
  const Bytes original = testing::MakeSoundFile(WithRecord(DefaultAttributes()));
  const Bytes olderBackup = {'o', 'l', 'd'};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testing::TempFolder folder;
    std::filesystem::create_directories(folder.File("list"));
    std::filesystem::create_directories(folder.File("real"));
    std::filesystem::create_directories(folder.File("deployed"));
    // Nor may a write in place keep the old bytes in the temporary folder.
    const std::string noTemporary = test_support::LockedFolder(folder.File("no-temporary"));
    const std::string listed = folder.File("list/s.ogg");
    const bool linked = c.layout == Layout::kLockedList || c.layout == Layout::kLockedTarget;
    const std::string file = linked ? folder.File("real/s.ogg") : listed;
    testing::WriteWholeFile(file, original);
    // The file itself is open to anyone, so only folder permissions decide each case.
    ASSERT_EQ(chmod(file.c_str(), 0666), 0);
    // A relative link, so list/s.ogg resolves to real/s.ogg however the temporary folder is
    // reached.
    if (linked) std::filesystem::create_symlink("../real/s.ogg", listed);
    if (c.layout == Layout::kOldBackup) testing::WriteWholeFile(listed + ".bak", olderBackup);
    if (c.layout == Layout::kHardLinked) {
      std::filesystem::create_hard_link(listed, folder.File("deployed/s.ogg"));
    }
    for (const char* sub : {"list", "real", "deployed"}) {
      const bool locked = (c.layout == Layout::kLockedList && std::string(sub) == "list") ||
                          (c.layout == Layout::kLockedTarget && std::string(sub) == "real");
      // 0555 removes write permission on the folder, so no entry can be created or removed in it;
      // the others are fully open.
      ASSERT_EQ(chmod(folder.File(sub).c_str(), locked ? 0555 : 0777), 0);
    }
    SoundLoadResult loaded = LoadSoundFile(listed);
    ASSERT_EQ(loaded.Record, RecordSource::Found);
    TSoundAttributes changed = loaded.Attributes;
    changed.BaseValue = 1.5f;
    // The change is made in memory in the parent; the child only performs the write.
    ASSERT_TRUE(StampRecord(loaded.File, changed));

    const test_support::ChildOutcome outcome =
        test_support::RunInChild(test_support::UnprivilegedChild(), [&] {
          ::setenv("TMPDIR", noTemporary.c_str(), 1);
          const SoundWriteResult result = WriteSoundData(loaded.File, listed, true, "s.ogg");
          // The child reports a written flag as "1" or "0", followed by any problem text, as one
          // string.
          return (result.Written ? "1" : "0") + (result.Problem ? TextOf(*result.Problem) : std::string());
        });
    // Permissions are restored before any assertion, so a failed ASSERT still leaves the folders
    // removable.
    for (const char* sub : {"list", "real", "deployed"}) chmod(folder.File(sub).c_str(), 0777);

    ASSERT_EQ(outcome.exitCode, 0) << "the child could not be set up";
    EXPECT_EQ(outcome.report, (c.written ? "1" : "0") + std::string(c.told));
    // The target file holds the stamped buffer exactly when the write succeeded; otherwise it
    // keeps the original bytes.
    EXPECT_EQ(testing::ReadWholeFile(file) == loaded.File.FileBuffer, c.written);
    if (!c.written) {
      EXPECT_EQ(testing::ReadWholeFile(file), original);
    }
    // symlink_status makes the check count a .bak entry even if it is itself a link.
    EXPECT_EQ(std::filesystem::exists(std::filesystem::symlink_status(listed + ".bak")),
              c.backupLeft);
    if (c.backupLeft) {
      // The backup must be a separate file, not a second name for the sound; otherwise the edit
      // would reach it too.
      EXPECT_FALSE(std::filesystem::equivalent(listed, listed + ".bak"));
      EXPECT_EQ(testing::ReadWholeFile(listed + ".bak"),
                c.layout == Layout::kOldBackup ? olderBackup : original);
    }
    if (c.layout == Layout::kHardLinked) {
      // Both names still refer to one file holding the edit, so the write changed the file in
      // place instead of replacing it with a new one.
      EXPECT_TRUE(std::filesystem::equivalent(listed, folder.File("deployed/s.ogg")));
      EXPECT_EQ(testing::ReadWholeFile(folder.File("deployed/s.ogg")), loaded.File.FileBuffer);
    }
    // Nothing else is left: no temporary file beside the sound or the linked file.
    const std::size_t listEntries = 1 + (c.backupLeft ? 1 : 0);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.File("list")),
                            std::filesystem::directory_iterator()),
              static_cast<std::ptrdiff_t>(listEntries));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.File("real")),
                            std::filesystem::directory_iterator()),
              linked ? 1 : 0);
  }
}
#endif

TEST(LoadSoundFile, AFileOfSeveralGigabytesIsReadOnlyInItsHead) {
  testing::TempFolder folder;
  const std::string path = folder.File("huge.ogg");
  testing::WriteWholeFile(path, testing::MakeSoundFile(WithRecord(DefaultAttributes())));
  // 5 << 30 is 5368709120. resize_file pads with zeros past the real content, and the head with
  // the record stays at the start.
  const int64_t huge = int64_t{5} << 30;  // beyond 32 bits; sparse, so no disk is used
  std::filesystem::resize_file(path, static_cast<std::uintmax_t>(huge));
  const SoundLoadResult r = LoadSoundFile(path);
  // The size must stay exact beyond 32 bits, both in FileSize and in the info line.
  EXPECT_EQ(r.File.FileSize, huge);
  EXPECT_TRUE(r.File.HeadersOnly);
  EXPECT_EQ(r.File.FileBuffer.size(), 10240u);
  EXPECT_EQ(r.Record, RecordSource::Found);
  EXPECT_TRUE(Contains(InfoLinesOf(r.Facts), "File size:                        5368709120 bytes"));
  EXPECT_FALSE(r.File.CanWrite());
}

}  // namespace
}  // namespace kelbrin
