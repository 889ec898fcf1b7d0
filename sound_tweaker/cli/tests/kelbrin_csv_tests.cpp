// kelbrin-cli export and import, run as a process: the table, the round trip through it, and
// what reaches the disk.
#include <gtest/gtest.h>

#include <cstdio>

#include "cli_support/testing/command_line_cases.h"
#include "cli_support/testing/edited_text.h"
#include "sound_cases.h"

namespace {

using namespace cli_testing;
using namespace kelbrin_cli_testing;

constexpr const char* kBom = "\xEF\xBB\xBF";
constexpr const char* kHeader =
    "path,type,volume,min_dist,max_dist,ai_dist,record,error,sample_rate,channels,"
    "nominal_bitrate,length_seconds\r\n";
// The import tables of earlier versions, which had no format columns.
constexpr const char* kOldHeader = "path,type,volume,min_dist,max_dist,ai_dist,record,error\r\n";

// The format cells of a sound as the reference decoder reads it: ",rate,channels,bitrate,
// seconds".
std::string FormatCells(const Bytes& sound) {
  const auto facts = kelbrin::testing::DecodeStreamFacts(sound);
  if (!facts) return ",,,,";
  char seconds[32];
  std::snprintf(seconds, sizeof seconds, "%.3f",
                static_cast<double>(facts->SampleCount) / static_cast<double>(facts->SampleRate));
  return "," + std::to_string(facts->SampleRate) + "," + std::to_string(facts->Channels) + "," +
         std::to_string(facts->NominalBitrate) + "," + seconds;
}

using cli_testing::Edited;

void WriteText(const std::string& path, const std::string& text) {
  WriteBytes(path, Bytes(text.begin(), text.end()));
}

// Sounds of every kind in one folder: a record (NPC_step 0.5, 1.2345678, 80, 40), no record,
// a record behind a wrong checksum, and a file that is not a sound at all.
struct SoundFolder {
  ScratchDir dir;
  std::string a = dir / "sounds/a.ogg", b = dir / "sounds/b.ogg", c = dir / "sounds/sub/c.ogg",
              bad = dir / "sounds/not.ogg";
  Bytes aBytes = SoundWithRecord(), bBytes = SoundWithoutRecord(), cBytes = SoundWithRecord(true);
  // As the table at dir/t.csv names them: from its own folder.
  std::string ra = "sounds/a.ogg", rb = "sounds/b.ogg", rc = "sounds/sub/c.ogg",
              rbad = "sounds/not.ogg";

  SoundFolder() {
    WriteBytes(a, aBytes);
    WriteBytes(b, bBytes);
    WriteBytes(c, cBytes);
    WriteBytes(bad, NotASound());
  }
  std::string Export() {
    const RunResult run = Kelbrin({"export", "-r", dir / "sounds", "--output", dir / "t.csv"});
    EXPECT_EQ(run.exitCode, 1) << "not.ogg is refused";
    EXPECT_EQ(run.err, bad + ": Not an Ogg file.\n");
    return ReadText(dir / "t.csv");
  }
};

TEST(KelbrinExport, OneRowPerSoundWithTheShortestExactNumbers) {
  SoundFolder folder;
  const std::string table = folder.Export();
  // -r lists a folder's files sorted, so the subfolder's path comes after the others.
  EXPECT_EQ(table, std::string(kBom) + kHeader + folder.ra +
                       ",NPC_step,0.5,1.2345678,80,40,yes," + FormatCells(folder.aBytes) +
                       "\r\n" + folder.rb + ",undefined,1,2,100,50,no," +
                       FormatCells(folder.bBytes) + "\r\n" + folder.rbad +
                       ",,,,,,,Not an Ogg file.,,,,\r\n" + folder.rc +
                       // c differs from a only in its comment page's checksum, which the
                       // reference decoder refuses.
                       ",NPC_step,0.5,1.2345678,80,40,yes," + FormatCells(folder.aBytes) +
                       "\r\n");
  // --absolute: every path whole.
  ASSERT_EQ(Kelbrin({"export", "-r", folder.dir / "sounds", "--output", folder.dir / "abs.csv",
                     "--absolute"})
                .exitCode,
            1);
  EXPECT_NE(ReadText(folder.dir / "abs.csv").find("\r\n" + folder.a + ",NPC_step"),
            std::string::npos);

  // stdout holds the same table; a type outside the list is written as its value.
  SoundFixtureOptions odd;
  odd.FirstComment = RecordBytes(3, 0.1f, 3.0e7f, 2.0f, 0x12345678u, 0.0f);
  const Bytes oddBytes = kelbrin::testing::MakeSoundFile(odd);
  WriteBytes(folder.dir / "odd, \"quoted\".ogg", oddBytes);
  const RunResult run = Kelbrin({"export", folder.dir / "odd, \"quoted\".ogg"});
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.out, std::string(kBom) + kHeader + "\"" + folder.dir.Path() +
                         "/odd, \"\"quoted\"\".ogg\",0x12345678,2,0.1,3e+07,0,yes," +
                         FormatCells(oddBytes) + "\r\n");
}

// Every byte of `after` equals `before` except the four bytes of each changed record field
// and the page checksum.
void ExpectOnlyRecordBytesChanged(const Bytes& before, const std::string& path,
                                  const std::vector<std::size_t>& fieldOffsets) {
  const Bytes after = ReadBytes(path);
  ASSERT_EQ(after.size(), before.size());
  const std::size_t record = *Inspect(path).File.RecordOffset;
  for (std::size_t i = 0; i < after.size(); ++i) {
    bool expected = i >= 80 && i < 84;
    for (std::size_t field : fieldOffsets)
      expected |= i >= record + field && i < record + field + 4;
    if (!expected) {
      ASSERT_EQ(after[i], before[i]) << "byte " << i;
    }
  }
}

TEST(KelbrinImport, EditedCellsReachTheFilesAndNothingElseChanges) {
  SoundFolder folder;
  std::string table = folder.Export();
  table = Edited(table, folder.ra + ",NPC_step,0.5,", folder.ra + ",world_ambient,1.5,");
  table = Edited(table, ",2,100,50,no,", ",2,100,12.5,no,");
  WriteText(folder.dir / "t.csv", table);
  const ino_t cInode = InodeOf(folder.c);

  // The tests run in the build folder: the table's paths are found from its own folder.
  const RunResult run = Kelbrin({"import", folder.dir / "t.csv"});

  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.err,
            "row 4: " + folder.rbad + ": skipped, exported with an error: Not an Ogg file.\n");
  const std::string aSize = std::to_string(folder.aBytes.size());
  const std::string bSize = std::to_string(folder.bBytes.size() + 28);
  // Each file's line comes after its write, with the write's outcome.
  EXPECT_EQ(run.out, folder.a + ": type NPC_step \u2192 world_ambient, volume 0.5 \u2192 1.5: Wrote " +
                         aSize + " bytes\n" + folder.b +
                         ": ai_dist 50 \u2192 12.5 (the default record is inserted first): Wrote " +
                         bSize + " bytes\n" + "4 files: 2 written, 0 failed, 1 unchanged, 1 skipped\n");
  // a: the type (offset 16) and the volume (offset 12), the checksum; nothing else.
  ExpectOnlyRecordBytesChanged(folder.aBytes, folder.a, {12, 16});
  const kelbrin::TSoundAttributes a = Inspect(folder.a).Attributes;
  EXPECT_EQ(a.GameType, 0x08000080u);
  EXPECT_EQ(a.BaseValue, 1.5f);
  EXPECT_EQ(a.MinDist, 1.2345678f) << "digits the window does not show are kept";
  // b: the same bytes as 'set' writes for that change.
  WriteBytes(folder.dir / "expected.ogg", folder.bBytes);
  ASSERT_EQ(Kelbrin({"set", folder.dir / "expected.ogg", "--ai-dist", "12.5"}).exitCode, 0);
  EXPECT_EQ(ReadBytes(folder.b), ReadBytes(folder.dir / "expected.ogg"));
  // c: its row was not edited, so its wrong checksum stays: import is not fix.
  EXPECT_EQ(InodeOf(folder.c), cInode);
  EXPECT_EQ(ReadBytes(folder.c), folder.cBytes);
  EXPECT_EQ(EntriesOf(folder.dir / "sounds").size(), 4u) << "no backup unless asked";
}

TEST(KelbrinImport, UnchangedExportWritesNothingAndDryRunOnlyTells) {
  SoundFolder folder;
  const std::string table = folder.Export();
  WriteText(folder.dir / "t.csv", table);
  const ino_t inodes[] = {InodeOf(folder.a), InodeOf(folder.b), InodeOf(folder.c)};

  const RunResult again = Kelbrin({"import", folder.dir / "t.csv", "--backup"});
  EXPECT_EQ(again.exitCode, 0) << again.err;
  EXPECT_EQ(again.out, "4 files: 0 written, 0 failed, 3 unchanged, 1 skipped\n");

  // The same numbers written otherwise are the same values.
  std::string respelt = Edited(table, folder.rc + ",NPC_step,0.5,1.2345678,80,40,",
                               folder.rc + ",npc_STEP,5e-1,1.23456780,80.000,4E1,");
  respelt = Edited(respelt, ",undefined,1,", ",UNDEFINED,1.0,");
  WriteText(folder.dir / "respelt.csv", respelt);
  const RunResult same = Kelbrin({"import", folder.dir / "respelt.csv"});
  EXPECT_EQ(same.exitCode, 0) << same.err;
  EXPECT_EQ(same.out, "4 files: 0 written, 0 failed, 3 unchanged, 1 skipped\n");

  WriteText(folder.dir / "edit.csv", Edited(table, folder.rc + ",NPC_step,0.5,1.2345678,80,",
                                            folder.rc + ",NPC_step,0.5,1.2345678,90,"));
  const RunResult dry = Kelbrin({"import", "--dry-run", folder.dir / "edit.csv"});
  EXPECT_EQ(dry.exitCode, 0) << dry.err;
  EXPECT_EQ(dry.out, folder.c + ": would change max_dist 80 \u2192 90\n" +
                         "4 files: 1 would be written, 0 failed, 2 unchanged, 1 skipped\n");

  EXPECT_EQ(ReadBytes(folder.a), folder.aBytes);
  EXPECT_EQ(ReadBytes(folder.b), folder.bBytes);
  EXPECT_EQ(ReadBytes(folder.c), folder.cBytes);
  const ino_t after[] = {InodeOf(folder.a), InodeOf(folder.b), InodeOf(folder.c)};
  EXPECT_TRUE(std::equal(std::begin(inodes), std::end(inodes), std::begin(after)));
  EXPECT_EQ(EntriesOf(folder.dir / "sounds").size(), 4u) << "no backup of an unwritten file";
}

TEST(KelbrinImport, FormatColumnsAreReadOnlyAndOldTablesStillImport) {
  SoundFolder folder;
  const std::string table = folder.Export();
  // Another rate, channel count and length asked for: nothing is written.
  const std::string aFormat = FormatCells(folder.aBytes);
  WriteText(folder.dir / "format.csv",
            Edited(table, folder.ra + ",NPC_step,0.5,1.2345678,80,40,yes," + aFormat,
                   folder.ra + ",NPC_step,0.5,1.2345678,80,40,yes,,48000,2,1,9.999"));
  const RunResult format = Kelbrin({"import", folder.dir / "format.csv"});
  EXPECT_EQ(format.exitCode, 0) << format.err;
  EXPECT_EQ(format.out, "4 files: 0 written, 0 failed, 3 unchanged, 1 skipped\n");
  EXPECT_EQ(ReadBytes(folder.a), folder.aBytes);

  // A table of an earlier version, without the format columns, still changes what it asks.
  WriteText(folder.dir / "old.csv", std::string(kBom) + kOldHeader + folder.ra +
                                        ",NPC_step,0.5,1.2345678,80,41,yes,\r\n");
  const RunResult old = Kelbrin({"import", folder.dir / "old.csv"});
  EXPECT_EQ(old.exitCode, 0) << old.err;
  EXPECT_EQ(old.out, folder.a + ": ai_dist 40 \u2192 41: Wrote " +
                         std::to_string(folder.aBytes.size()) + " bytes\n" +
                         "1 files: 1 written, 0 failed, 0 unchanged\n");
  EXPECT_EQ(Inspect(folder.a).Attributes.MaxAIDist, 41.0f);
}

TEST(KelbrinImport, BadRowsAreReportedByLineAndTheOthersGoOn) {
  struct Case {
    const char* name;
    std::string row;  // after the path of t.ogg
    std::string err;  // after "line 3: <t.ogg>: "
  };
  const Case cases[] = {
      {"unknown type", ",NPC_whistling,0.5,1,80,40",
       "type: 'NPC_whistling' is not a sound type of the list"},
      {"number that is no number", ",NPC_step,loud,1,80,40",
       "volume: Floating point value is not valid. Must be valid floating point value from 0.0 to "
       "2.0"},
      {"empty number", ",NPC_step,0.5,,80,40",
       "min_dist: Floating point value is not valid. Number value must be equal to or greater than "
       "0.0"},
      {"volume out of range", ",NPC_step,2.01,1,80,40",
       "volume: Must be valid floating point value from 0.0 to 2.0"},
      {"maximum below minimum", ",NPC_step,0.5,90,80,40",
       "max_dist: Number value must be equal to or greater than minimum"},
      {"a decimal comma unquoted in a ',' table splits the cell", ",NPC_step,0,7,1,80,40",
       "the row has 7 fields, the header 6"},
      {"a field too few", ",NPC_step,0.5,1,80", "the row has 5 fields, the header 6"},
      {"the shifted row of a spreadsheet: a field too many", ",NPC_talking,1,2,60,5,45",
       "the row has 7 fields, the header 6"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchDir dir;
    const std::string good = dir / "good.ogg", target = dir / "t.ogg";
    const Bytes before = SoundWithRecord();
    WriteBytes(good, before);
    WriteBytes(target, before);
    WriteText(dir / "t.csv", "path,type,volume,min_dist,max_dist,ai_dist\r\n" + good +
                                 ",NPC_step,0.25,1.2345678,80,40\r\n" + target + c.row + "\r\n");

    const RunResult run = Kelbrin({"import", dir / "t.csv"});

    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.err, "row 3: " + target + ": " + c.err + "\n");
    EXPECT_EQ(ReadBytes(target), before);
    EXPECT_EQ(Inspect(good).Attributes.BaseValue, 0.25f) << "the good row is applied";
    EXPECT_NE(run.out.find("2 files: 1 written, 1 failed, 0 unchanged"), std::string::npos)
        << run.out;
  }

  // Rows about files: missing, refused, and one file on two rows under other spellings
  // (relative to the table, "./", through a symbolic link and through a hard link).
  ScratchDir dir;
  const std::string twice = dir / "twice.ogg";
  WriteBytes(twice, SoundWithRecord());
  WriteBytes(dir / "not.ogg", NotASound());
  std::filesystem::create_symlink(twice, dir / "linked.ogg");
  const std::string header = "path,volume\r\n";
  WriteText(dir / "t.csv", header + "missing.ogg,1\r\nnot.ogg,1\r\ntwice.ogg,1\r\n");
  const RunResult run = Kelbrin({"import", dir / "t.csv"});
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_EQ(run.err, "row 2: " + dir / "missing.ogg" + ": Could not open file for reading.\n" +
                         "row 3: " + dir / "not.ogg" + ": Not an Ogg file.\n");
  const Bytes written = ReadBytes(twice);
  std::filesystem::create_directories(dir / "sub");
  for (const std::string other : {"./twice.ogg", "linked.ogg", "named.ogg", "sub/../twice.ogg"}) {
    SCOPED_TRACE(other);
    std::filesystem::remove(dir / "named.ogg");
    std::filesystem::create_hard_link(twice, dir / "named.ogg");
    WriteText(dir / "t.csv", header + "twice.ogg,1.5\r\n" + other + ",0.25\r\n");
    const RunResult both = Kelbrin({"import", dir / "t.csv"});
    EXPECT_EQ(both.exitCode, 1);
    EXPECT_EQ(both.err, "row 2: " + twice + ": the file is named on rows 2, 3\n" +
                            "row 3: " + twice + ": the file is named on rows 2, 3\n");
    EXPECT_EQ(both.out, "2 files: 0 written, 2 failed, 0 unchanged\n");
  }
  EXPECT_EQ(ReadBytes(twice), written);
}

TEST(KelbrinImport, FailedWriteIsReportedByLineAndLeavesTheFile) {
  ScratchDir dir;
  const std::string folder = dir / "locked", path = folder + "/s.ogg";
  const Bytes before = SoundWithRecord();
  WriteBytes(path, before);
  WriteText(dir / "t.csv",
            "path,type,volume,min_dist,max_dist,ai_dist\r\n" + path + ",NPC_step,1,1.2345678,80,40\r\n");
  ::chmod(folder.c_str(), 0555);

  const RunResult run = Kelbrin({"import", dir / "t.csv", "--backup"}, AsNobody());

  ::chmod(folder.c_str(), 0777);
  EXPECT_EQ(run.exitCode, 1);
  // The backup asked for is made first; the folder refuses it, so nothing is written.
  EXPECT_NE(run.err.find("cannot make backup " + path + ".bak: Permission denied"),
            std::string::npos)
      << run.err;
  EXPECT_NE(run.err.find("row 2: " + path + ": volume 0.5 \u2192 1: not written: "),
            std::string::npos)
      << run.err;
  EXPECT_EQ(ReadBytes(path), before);
  EXPECT_EQ(EntriesOf(folder).size(), 1u) << "no temporary file and no backup are left";
}

// A dry run says what the real run would do: a file the write would refuse is refused.
TEST(KelbrinImport, DryRunRefusesWhatTheWriteWouldRefuse) {
  ScratchDir dir;
  const std::string path = dir / "s.ogg";
  const Bytes before = SoundWithRecord();
  WriteBytes(path, before);
  ::chmod(path.c_str(), 0444);
  WriteText(dir / "t.csv", "path,volume\r\ns.ogg,1\r\n");
  for (const bool dryRun : {true, false}) {
    SCOPED_TRACE(dryRun ? "dry run" : "real run");
    std::vector<std::string> args{"import", dir / "t.csv"};
    if (dryRun) args.push_back("--dry-run");
    const RunResult run = Kelbrin(args, AsNobody());
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.err, "row 2: " + path +
                           ": volume 0.5 \u2192 1: not written: File is read-only (Permission "
                           "denied); not written.\n");
    EXPECT_EQ(run.out, "1 files: 0 " + std::string(dryRun ? "would be written" : "written") +
                           ", 1 failed, 0 unchanged\n");
  }
  EXPECT_EQ(ReadBytes(path), before);
}

TEST(KelbrinImport, TableSavedWithSemicolonsAndDecimalCommas) {
  ScratchDir dir;
  const std::string path = dir / "s.ogg";
  const Bytes before = SoundWithRecord();
  WriteBytes(path, before);
  // No byte-order mark, LF line ends, columns in another order and case, one more column, a
  // decimal comma and a number the spreadsheet kept with a point.
  WriteText(dir / "t.csv",
            "note;AI_dist; Path ;type;Volume;min_dist;max_dist\n"
            "loud;40;" +
                path + ";NPC_step;1,75;1.2345678;80\n");

  const RunResult run = Kelbrin({"import", dir / "t.csv", "--backup"});

  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(ReadBytes(path + ".bak"), before);
  EXPECT_EQ(run.out, path + ": volume 0.5 \u2192 1.75: Wrote " + std::to_string(before.size()) +
                         " bytes\n1 files: 1 written, 0 failed, 0 unchanged\n");
  EXPECT_EQ(Inspect(path).Attributes.BaseValue, 1.75f);

  // A Russian-locale spreadsheet that keeps ',' quotes a decimal comma; blanks before a
  // quoted field do not split it. Only the columns to change are needed.
  WriteText(dir / "t.csv", "path,min_dist,volume\r\n" + path + ", \"0,75\", \"1,25\"\r\n");
  const RunResult quoted = Kelbrin({"import", dir / "t.csv"});
  EXPECT_EQ(quoted.exitCode, 0) << quoted.err;
  EXPECT_EQ(quoted.out.find(path + ": volume 1.75 \u2192 1.25, min_dist 1.2345678 \u2192 0.75: "),
            0u)
      << quoted.out;
  const kelbrin::TSoundAttributes after = Inspect(path).Attributes;
  EXPECT_EQ(after.MinDist, 0.75f);
  EXPECT_EQ(after.BaseValue, 1.25f);
  EXPECT_EQ(after.MaxDist, 80.0f);
}

TEST(KelbrinCsvCommandLine, MistakesAndTablesThatCannotBeUsed) {
  ScratchDir dir;
  WriteBytes(dir / "a.ogg", SoundWithRecord());
  ExpectCommandLineCases("kelbrin-cli", {
                                            {{"export"}, 2, ""},
                                            {{"export", dir / "a.ogg", "--output", ""}, 2, ""},
                                            {{"export", "-r", dir / "missing"}, 2, ""},
                                            {{"import"}, 2, ""},
                                            {{"import", dir / "a.csv", dir / "b.csv"}, 2, ""},
                                            {{"import", dir / "a.csv", "--force"}, 2, ""},
                                            {{"export", "--help"}, 0, "Usage: kelbrin-cli export"},
                                            {{"import", "--help"}, 0, "Usage: kelbrin-cli import"},
                                            {{"--help"}, 0, "  import FILE.csv"},
                                        });

  struct Case {
    const char* name;
    std::string table;  // empty: no file at all
    std::string err;
  };
  const Case cases[] = {
      {"no such file", "", "t.csv: cannot be read: "},
      {"no path column", "file,type,volume\r\n", "t.csv: the header has no column 'path'\n"},
      {"nothing to change", "path,record\r\n",
       "t.csv: the header has none of the columns 'type', 'volume', 'min_dist', 'max_dist', "
       "'ai_dist'\n"},
      {"not UTF-8 (a Russian spreadsheet's Windows-1251)", "path,volume\r\n\xE7\xE2\xF3\xEA.ogg,1\r\n",
       "t.csv: line 2: the table is not UTF-8 text; save it as UTF-8 (\"CSV UTF-8\")\n"},
      {"a quote left open", std::string(kHeader) + "\"" + dir / "a.ogg" + ",x\r\n",
       "t.csv: line 2: a quoted field is not closed\n"},
      {"a column named twice", "path,volume,Volume\r\n",
       "t.csv: the header names the column 'Volume' twice\n"},
      {"a workbook", std::string("PK\x03\x04\x14\0\x06\0", 8),
       "t.csv: not a CSV table; save it as CSV (UTF-8)\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove(dir / "t.csv");
    if (!c.table.empty()) WriteText(dir / "t.csv", c.table);
    const RunResult run = Kelbrin({"import", dir / "t.csv"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err.rfind(dir / c.err, 0), 0u) << run.err;
  }
  EXPECT_EQ(ReadBytes(dir / "a.ogg"), SoundWithRecord());
}

}  // namespace
