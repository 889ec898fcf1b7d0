// kelbrin-cli set, fix and copy, run as a process: what ends up on disk, and what does not.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <filesystem>

#include "platform/file_ops.h"
#include "sound_cases.h"

namespace {

using namespace cli_testing;
using namespace kelbrin_cli_testing;
using kelbrin::RecordSource;
using kelbrin::TSoundAttributes;

// The file holds a record with exactly these values, a right checksum, and is a sound that
// libogg reads page by page without a hole.
void ExpectWrittenRecord(const std::string& path, const TSoundAttributes& expected) {
  const kelbrin::SoundLoadResult loaded = Inspect(path);
  ASSERT_EQ(loaded.Record, RecordSource::Found) << loaded.Report.has_value();
  EXPECT_FALSE(loaded.CrcMismatch);
  const TSoundAttributes& a = loaded.Attributes;
  EXPECT_EQ(a.Version, 3);
  EXPECT_EQ(a.GameType, expected.GameType);
  EXPECT_EQ(a.BaseValue, expected.BaseValue);
  EXPECT_EQ(a.MinDist, expected.MinDist);
  EXPECT_EQ(a.MaxDist, expected.MaxDist);
  EXPECT_EQ(a.MaxAIDist, expected.MaxAIDist);
  const auto problem = kelbrin::testing::OggStreamProblem(ReadBytes(path));
  EXPECT_FALSE(problem.has_value()) << *problem;
}

// The record of SoundWithRecord().
TSoundAttributes FixtureRecord() { return {3, 1.2345678f, 80.0f, 0.5f, 0x20008000u, 40.0f}; }

TEST(KelbrinSet, ChangesOnlyTheGivenValuesAndFixesTheChecksum) {
  struct Case {
    const char* name;
    Bytes content;
    std::vector<std::string> options;
    TSoundAttributes expected;
    const char* told;  // what the file's line says changed
  };
  const TSoundAttributes fixture = FixtureRecord();
  const Case cases[] = {
      {"volume only: the unshown digits of the minimum distance are kept",
       SoundWithRecord(),
       {"--volume", "1.5"},
       {3, fixture.MinDist, 80.0f, 1.5f, 0x20008000u, 40.0f},
       "volume 0.5 → 1.5"},
      {"type by name and by value, distances",
       SoundWithRecord(),
       {"--type", "weapon_shooting", "--min-dist", "2.5e1", "--max-dist", "25", "--ai-dist=0"},
       {3, 25.0f, 25.0f, 0.5f, 0x80200000u, 0.0f},
       "type NPC_step → weapon_shooting, min_dist 1.2345678 → 25, max_dist 80 → 25, "
       "ai_dist 40 → 0"},
      {"type by hexadecimal value, volume at both bounds",
       SoundWithRecord(),
       {"--type", "0x08000080", "--volume", "2.0"},
       {3, fixture.MinDist, 80.0f, 2.0f, 0x08000080u, 40.0f},
       "type NPC_step → world_ambient, volume 0.5 → 2"},
      {"zero volume on a file with a bad checksum; -0 is stored as 0",
       SoundWithRecord(true),
       {"--volume", "-0"},
       {3, fixture.MinDist, 80.0f, 0.0f, 0x20008000u, 40.0f},
       "volume 0.5 → 0; checksum corrected"},
      {"a file without a record gets the default record first",
       SoundWithoutRecord(),
       {"--ai-dist", "12.5"},
       {3, 2.0f, 100.0f, 1.0f, 0u, 12.5f},
       "ai_dist 50 → 12.5; record inserted"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchDir dir;
    const std::string path = dir / "s.ogg";
    WriteBytes(path, c.content);
    std::vector<std::string> args{"set", path};
    args.insert(args.end(), c.options.begin(), c.options.end());

    const RunResult run = Kelbrin(args);

    EXPECT_EQ(run.exitCode, 0) << run.err;
    const Bytes after = ReadBytes(path);
    EXPECT_EQ(run.out, path + ": " + c.told + ": Wrote " + std::to_string(after.size()) +
                           " bytes\n1 files: 1 written, 0 failed, 0 unchanged\n");
    ExpectWrittenRecord(path, c.expected);
    EXPECT_FALSE(std::signbit(Inspect(path).Attributes.BaseValue));
    EXPECT_EQ(EntriesOf(dir.Path()).size(), 1u) << "no backup unless asked";
  }
}

TEST(KelbrinSet, RejectsValuesAsApplyDoesAndWritesNothing) {
  // A value no file could take is one usage error before any file is touched; a value only
  // this file's other values refuse fails the file, naming only what was given.
  struct Case {
    std::vector<std::string> options;
    int exitCode;
    std::string err;  // after the file's path, or the whole usage error
  };
  const std::string usage = "kelbrin-cli set: ";
  const std::string hint = "\nTry 'kelbrin-cli set --help'.\n";
  const Case cases[] = {
      {{"--volume", "2.01"}, 2, usage + "--volume 2.01 is not from 0.0 to 2.0" + hint},
      {{"--volume", "-0.5"}, 2, usage + "--volume -0.5 is not from 0.0 to 2.0" + hint},
      {{"--min-dist", "-1"}, 2, usage + "--min-dist -1 is below 0.0" + hint},
      {{"--ai-dist", "-1e-3"}, 2, usage + "--ai-dist -1e-3 is below 0.0" + hint},
      {{"--min-dist", "5", "--max-dist", "4"}, 2, usage + "--max-dist 4 is below --min-dist 5" + hint},
      {{"--volume", "1", "--volume", "1"}, 2,
       usage + "option '--volume' is given more than once" + hint},
      {{"--max-dist", "1.2"}, 1, ": max_dist 1.2 is below this file's min_dist 1.2345678\n"},
      {{"--min-dist", "90"}, 1, ": min_dist 90 is above this file's max_dist 80\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.options[0] + " " + c.options[1]);
    ScratchDir dir;
    const std::string path = dir / "s.ogg";
    const Bytes before = SoundWithRecord();
    WriteBytes(path, before);
    std::vector<std::string> args{"set", path};
    args.insert(args.end(), c.options.begin(), c.options.end());

    const RunResult run = Kelbrin(args);

    EXPECT_EQ(run.exitCode, c.exitCode);
    EXPECT_EQ(run.err, c.exitCode == 2 ? c.err : path + c.err);
    EXPECT_EQ(run.out, c.exitCode == 2 ? "" : "1 files: 0 written, 1 failed, 0 unchanged\n");
    EXPECT_EQ(ReadBytes(path), before);
  }
}

TEST(KelbrinSet, UnchangedRecordIsNotRewrittenAndBackupsAreKeptOnce) {
  ScratchDir dir;
  const std::string path = dir / "s.ogg";
  const Bytes original = SoundWithRecord();
  WriteBytes(path, original);
  const ino_t inode = InodeOf(path);

  const RunResult same =
      Kelbrin({"set", path, "--volume", "0.5", "--type", "NPC_step", "--backup"});
  EXPECT_EQ(same.exitCode, 0);
  EXPECT_EQ(same.out, "1 files: 0 written, 0 failed, 1 unchanged\n");
  EXPECT_EQ(Kelbrin({"set", path, "--volume", "0.5", "--verbose"}).out,
            path + ": unchanged\n1 files: 0 written, 0 failed, 1 unchanged\n");
  EXPECT_EQ(InodeOf(path), inode);
  EXPECT_FALSE(std::filesystem::exists(path + ".bak"));

  EXPECT_EQ(Kelbrin({"set", path, "--volume", "1", "--backup"}).exitCode, 0);
  const Bytes atOne = ReadBytes(path);
  const RunResult kept = Kelbrin({"set", path, "--volume", "1.25", "--backup"});
  EXPECT_EQ(kept.exitCode, 0);
  EXPECT_NE(kept.out.find("; the older " + path + ".bak is kept\n"), std::string::npos)
      << kept.out;
  EXPECT_EQ(ReadBytes(path + ".bak"), original) << "--backup never replaces a backup";
  ExpectWrittenRecord(path, {3, FixtureRecord().MinDist, 80.0f, 1.25f, 0x20008000u, 40.0f});

  // --backup=new: the state just before this write, once the write has succeeded.
  const Bytes atOneAndAQuarter = ReadBytes(path);
  const RunResult dry = Kelbrin({"set", path, "--volume", "1.5", "--backup=new", "--dry-run"});
  EXPECT_EQ(dry.out, path + ": would change volume 1.25 → 1.5; would replace " + path +
                         ".bak\n1 files: 1 would be written, 0 failed, 0 unchanged\n");
  EXPECT_EQ(ReadBytes(path + ".bak"), original);
  EXPECT_EQ(ReadBytes(path), atOneAndAQuarter);
  const RunResult fresh = Kelbrin({"set", path, "--volume", "1.5", "--backup=new"});
  EXPECT_EQ(fresh.exitCode, 0) << fresh.err;
  EXPECT_NE(fresh.out.find("; " + path + ".bak replaced\n"), std::string::npos) << fresh.out;
  EXPECT_EQ(ReadBytes(path + ".bak"), atOneAndAQuarter);
  EXPECT_EQ(EntriesOf(dir.Path()).size(), 2u) << "the older backup is gone, nothing else left";
  EXPECT_NE(atOne, atOneAndAQuarter);
  EXPECT_EQ(Kelbrin({"set", path, "--backup=old", "--volume", "1"}).exitCode, 2);
}

TEST(KelbrinSet, EachFileStandsAloneAndFailedWritesLeaveFilesAsTheyWere) {
  ScratchDir dir;
  WriteBytes(dir / "a.ogg", SoundWithRecord());
  WriteBytes(dir / "not.ogg", NotASound());
  WriteBytes(dir / "sub/b.ogg", SoundWithoutRecord());

  const RunResult run =
      Kelbrin({"set", dir / "not.ogg", "-r", dir / "sub", dir / "a.ogg", "--volume", "1.75"});
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_EQ(run.err, dir / "not.ogg" + ": Not an Ogg file.\n");
  ExpectWrittenRecord(dir / "a.ogg",
                      {3, FixtureRecord().MinDist, 80.0f, 1.75f, 0x20008000u, 40.0f});
  ExpectWrittenRecord(dir / "sub/b.ogg", {3, 2.0f, 100.0f, 1.75f, 0u, 50.0f});

  struct Case {
    const char* name;
    RunOptions options;
    mode_t fileMode;
    mode_t folderMode;
    const char* err;
  };
  const RunOptions fullDisk = UnderFileSizeLimit(1024);
  const RunOptions nobody = AsNobody();
  const Case failures[] = {
      // The backup asked for is a copy, made first: where the disk or the folder stops it,
      // nothing is written.
      {"disk full", fullDisk, 0666, 0777, "/s.ogg.bak: File too large"},
      {"read-only file, refused as the window refuses it", nobody, 0444, 0777,
       "File is read-only (Permission denied); not written."},
      {"folder without write permission", nobody, 0666, 0555, "/s.ogg.bak: Permission denied"},
  };
  for (const Case& c : failures) {
    SCOPED_TRACE(c.name);
    const std::string folder = dir / c.name;
    const std::string path = folder + "/s.ogg";
    const Bytes before = SoundWithRecord();
    WriteBytes(path, before);
    ::chmod(path.c_str(), c.fileMode);
    ::chmod(folder.c_str(), c.folderMode);

    const RunResult failed = Kelbrin({"set", path, "--volume", "1", "--backup"}, c.options);

    EXPECT_EQ(failed.exitCode, 1);
    EXPECT_NE(failed.err.find(c.err), std::string::npos) << failed.err;
    EXPECT_EQ(ReadBytes(path), before);
    EXPECT_EQ(EntriesOf(folder).size(), 1u) << "no temporary file and no backup are left";
    ::chmod(folder.c_str(), 0777);
  }
}

TEST(KelbrinFix, RepairsChecksumsAndMissingRecordsAndLeavesRightFilesAlone) {
  ScratchDir dir;
  const std::string good = dir / "good.ogg", badCrc = dir / "bad_crc.ogg",
                    noRecord = dir / "no_record.ogg", notOgg = dir / "not.ogg";
  WriteBytes(good, SoundWithRecord());
  const Bytes badBefore = SoundWithRecord(true);
  WriteBytes(badCrc, badBefore);
  const Bytes noRecordBefore = SoundWithoutRecord();
  WriteBytes(noRecord, noRecordBefore);
  WriteBytes(notOgg, NotASound());
  const ino_t goodInode = InodeOf(good);

  const RunResult run = Kelbrin({"fix", "--backup", good, badCrc, noRecord, notOgg});

  EXPECT_EQ(run.exitCode, 1) << "not.ogg cannot be fixed";
  EXPECT_EQ(run.err, notOgg + ": Not an Ogg file.\n");
  EXPECT_EQ(run.out.find(good), std::string::npos) << "unchanged files are not listed";
  EXPECT_NE(run.out.find(badCrc + ": checksum corrected: Wrote "), std::string::npos) << run.out;
  EXPECT_NE(run.out.find(noRecord + ": record inserted: Wrote "), std::string::npos);
  EXPECT_NE(run.out.find("\n4 files: 2 written, 1 failed, 1 unchanged\n"), std::string::npos);
  EXPECT_EQ(InodeOf(good), goodInode);
  EXPECT_FALSE(std::filesystem::exists(good + ".bak"));
  ExpectWrittenRecord(badCrc, FixtureRecord());
  EXPECT_EQ(ReadBytes(badCrc).size(), badBefore.size());
  ExpectWrittenRecord(noRecord, {3, 2.0f, 100.0f, 1.0f, 0u, 50.0f});
  EXPECT_EQ(ReadBytes(noRecord).size(), noRecordBefore.size() + 28);
  EXPECT_EQ(ReadBytes(badCrc + ".bak"), badBefore);
  EXPECT_EQ(ReadBytes(noRecord + ".bak"), noRecordBefore);

  const RunResult again = Kelbrin({"fix", badCrc, noRecord, "--verbose"});
  EXPECT_EQ(again.exitCode, 0);
  EXPECT_EQ(again.out, badCrc + ": unchanged\n" + noRecord +
                           ": unchanged\n2 files: 0 written, 0 failed, 2 unchanged\n");
}

TEST(KelbrinCopy, GivesEveryTargetTheSourceAttributesExactly) {
  ScratchDir dir;
  SoundFixtureOptions source;
  // A type outside the table and a value with more digits than the window shows travel as
  // they are.
  source.FirstComment = RecordBytes(3, 0.3333333f, 7.25f, 1.1f, 0x12345678u, 9.0f);
  WriteBytes(dir / "src.ogg", kelbrin::testing::MakeSoundFile(source));
  WriteBytes(dir / "a.ogg", SoundWithRecord(true));
  WriteBytes(dir / "more/b.ogg", SoundWithoutRecord());
  WriteBytes(dir / "not.ogg", NotASound());
  const Bytes sourceBefore = ReadBytes(dir / "src.ogg");

  const RunResult run =
      Kelbrin({"copy", dir / "src.ogg", dir / "a.ogg", dir / "not.ogg", "-r", dir / "more"});

  EXPECT_EQ(run.exitCode, 1);
  EXPECT_EQ(run.err, dir / "not.ogg" + ": Not an Ogg file.\n");
  const TSoundAttributes expected{3, 0.3333333f, 7.25f, 1.1f, 0x12345678u, 9.0f};
  ExpectWrittenRecord(dir / "a.ogg", expected);
  ExpectWrittenRecord(dir / "more/b.ogg", expected);
  EXPECT_EQ(ReadBytes(dir / "src.ogg"), sourceBefore);
}

TEST(KelbrinCopy, RefusesASourceWithoutARecordOrWithInvalidValues) {
  struct Case {
    const char* name;
    Bytes source;
    const char* err;
  };
  SoundFixtureOptions loud;
  loud.FirstComment = RecordBytes(3, 1.0f, 2.0f, 3.5f, 0u, 4.0f);
  const Case cases[] = {
      {"no record", SoundWithoutRecord(), "src.ogg: The file has no attribute record to copy.\n"},
      {"not a sound", NotASound(), "src.ogg: Not an Ogg file.\n"},
      {"volume out of range", kelbrin::testing::MakeSoundFile(loud),
       "src.ogg: volume 3.5 is not from 0.0 to 2.0; nothing is copied\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchDir dir;
    WriteBytes(dir / "src.ogg", c.source);
    const Bytes target = SoundWithRecord();
    WriteBytes(dir / "t.ogg", target);

    const RunResult run = Kelbrin({"copy", dir / "src.ogg", dir / "t.ogg"});

    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.err, dir.Path() + "/" + c.err);
    EXPECT_EQ(ReadBytes(dir / "t.ogg"), target);
  }
}

// A sound listed through a link: each writing command changes the linked sound and keeps
// its old bytes in the backup, never a second link to the changed file.
TEST(KelbrinWrite, TheBackupOfALinkedSoundHoldsTheOriginalBytes) {
  struct Case {
    const char* name;
    Bytes content;
    std::vector<std::string> args;  // the link's path follows
  };
  ScratchDir sources;
  WriteBytes(sources / "src.ogg", kelbrin::testing::MakeSoundFile([] {
               SoundFixtureOptions o;
               o.FirstComment = RecordBytes(3, 3.0f, 30.0f, 0.25f, 0u, 9.0f);
               return o;
             }()));
  const Case cases[] = {
      {"set", SoundWithRecord(), {"set", "--volume", "1.5", "--backup"}},
      {"fix", SoundWithRecord(true), {"fix", "--backup"}},
      {"copy", SoundWithRecord(), {"copy", "--backup", sources / "src.ogg"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchDir dir;
    WriteBytes(dir / "real/target.ogg", c.content);
    std::filesystem::create_directory(dir / "list");
    std::filesystem::create_symlink("../real/target.ogg", dir / "list/link.ogg");
    std::vector<std::string> args = c.args;
    args.push_back(dir / "list/link.ogg");

    const RunResult run = Kelbrin(args);

    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_TRUE(std::filesystem::is_symlink(dir / "list/link.ogg"));
    EXPECT_NE(ReadBytes(dir / "real/target.ogg"), c.content);
    EXPECT_FALSE(std::filesystem::is_symlink(dir / "list/link.ogg.bak"));
    EXPECT_EQ(ReadBytes(dir / "list/link.ogg.bak"), c.content);
    EXPECT_EQ(EntriesOf(dir / "real").size(), 1u);
  }
}

// Every writing command with --backup: a backup that cannot be made (the sound is a link
// from a folder where the user may not create files) stops the write, and a write that fails
// after its backup was made takes that backup away again. Either way the command says why.
TEST(KelbrinWrite, NoWriteWithoutTheBackupAskedForAndNoBackupLeftByAFailedWrite) {
  struct Command {
    const char* name;
    Bytes content;
    std::vector<std::string> args;  // the link's path follows (import: the table's)
  };
  struct Layout {
    const char* name;
    const char* lockedFolder;
    const char* told;
  };
  ScratchDir sources;
  WriteBytes(sources / "src.ogg", kelbrin::testing::MakeSoundFile([] {
               SoundFixtureOptions o;
               o.FirstComment = RecordBytes(3, 3.0f, 30.0f, 0.25f, 0u, 9.0f);
               return o;
             }()));
  const Command commands[] = {
      {"set", SoundWithRecord(), {"set", "--volume", "1.5", "--backup"}},
      {"fix", SoundWithRecord(true), {"fix", "--backup"}},
      {"copy", SoundWithRecord(), {"copy", "--backup", sources / "src.ogg"}},
      {"import", SoundWithRecord(), {"import", "--backup"}},
  };
  const Layout layouts[] = {
      {"no backup can be made", "list",
       "Nothing written: cannot make backup " /* the link's name */},
      {"the write fails after its backup", "real", "Problem creating/writing updated file "},
  };
  for (const Command& command : commands) {
    for (const Layout& layout : layouts) {
      SCOPED_TRACE(std::string(command.name) + ": " + layout.name);
      ScratchDir dir;
      WriteBytes(dir / "real/target.ogg", command.content);
      ::chmod((dir / "real/target.ogg").c_str(), 0666);
      std::filesystem::create_directory(dir / "list");
      std::filesystem::create_symlink("../real/target.ogg", dir / "list/link.ogg");
      std::vector<std::string> args = command.args;
      if (std::string(command.name) == "import") {
        const std::string table = "path,type,volume,min_dist,max_dist,ai_dist\r\n" +
                                  dir / "list/link.ogg" + ",NPC_step,1.5,1.2345678,80,40\r\n";
        WriteBytes(dir / "t.csv", Bytes(table.begin(), table.end()));
        args.insert(args.begin() + 1, dir / "t.csv");
      } else {
        args.push_back(dir / "list/link.ogg");
      }
      ::chmod((dir / "list").c_str(), 0777);
      ::chmod((dir / "real").c_str(), 0777);
      ::chmod((dir / layout.lockedFolder).c_str(), 0555);

      RunOptions nobody = AsNobody();
      // Nor may the old bytes be kept in the temporary folder, for a write in place.
      nobody.environment = {"TMPDIR=" + LockedFolder(dir / "no-temporary")};
      const RunResult run = Kelbrin(args, nobody);

      ::chmod((dir / layout.lockedFolder).c_str(), 0777);
      EXPECT_EQ(run.exitCode, 1);
      // The file as the user named it, then why nothing was written (import puts the row's
      // changes between the two).
      const std::size_t named = run.err.find(dir / "list/link.ogg: ");
      EXPECT_NE(named, std::string::npos) << run.err;
      EXPECT_NE(run.err.find(layout.told, named), std::string::npos) << run.err;
      EXPECT_EQ(ReadBytes(dir / "real/target.ogg"), command.content);
      EXPECT_EQ(EntriesOf(dir / "list"), std::vector<std::string>{"link.ogg"});
      EXPECT_EQ(EntriesOf(dir / "real"), std::vector<std::string>{"target.ogg"});
    }
  }
}

// A dry run is the write's own preparation stopped before the file is replaced. A writable sound
// in a folder that allows no new file, with no temporary folder either to keep its old bytes in
// for a write in place, stops every command's dry run as it stops its write, naming the folder.
TEST(KelbrinWrite, EveryDryRunMeetsWhatItsWriteWouldMeet) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root can run the tool as another user";
  struct Command {
    const char* name;
    Bytes content;
    std::vector<std::string> args;  // the file's path follows (import: the table's)
  };
  ScratchDir sources;
  WriteBytes(sources / "src.ogg", kelbrin::testing::MakeSoundFile([] {
               SoundFixtureOptions o;
               o.FirstComment = RecordBytes(3, 3.0f, 30.0f, 0.25f, 0u, 9.0f);
               return o;
             }()));
  const Command commands[] = {
      {"set", SoundWithRecord(), {"set", "--volume", "1.5"}},
      {"fix", SoundWithRecord(true), {"fix"}},
      {"copy", SoundWithRecord(), {"copy", sources / "src.ogg"}},
      {"import", SoundWithRecord(), {"import"}},
  };
  for (const Command& command : commands) {
    for (const bool dryRun : {true, false}) {
      SCOPED_TRACE(std::string(command.name) + (dryRun ? ", dry run" : ", write"));
      ScratchDir dir;
      const std::string folder = dir / "sounds";
      const std::string path = folder + "/s.ogg";
      WriteBytes(path, command.content);
      std::vector<std::string> args = command.args;
      if (std::string(command.name) == "import") {
        const std::string table = "path,type,volume,min_dist,max_dist,ai_dist\r\n" + path +
                                  ",NPC_step,1.5,1.2345678,80,40\r\n";
        WriteBytes(dir / "t.csv", Bytes(table.begin(), table.end()));
        args.push_back(dir / "t.csv");
      } else {
        args.push_back(path);
      }
      if (dryRun) args.push_back("--dry-run");
      RunOptions nobody = AsNobody();
      nobody.environment = {"TMPDIR=" + LockedFolder(dir / "no-temporary")};
      ::chmod(folder.c_str(), 0555);

      const RunResult run = Kelbrin(args, nobody);

      ::chmod(folder.c_str(), 0777);
      EXPECT_EQ(run.exitCode, 1) << run.out;
      EXPECT_NE(run.out.find(" 0 " + std::string(dryRun ? "would be written" : "written") +
                             ", 1 failed"),
                std::string::npos)
          << run.out;
      const std::size_t named = run.err.find(path + ": ");
      EXPECT_NE(named, std::string::npos) << run.err;
      EXPECT_NE(run.err.find("Problem creating/writing updated file " + path +
                                 ": its folder allows no new file",
                             named),
                std::string::npos)
          << run.err;
      EXPECT_EQ(ReadBytes(path), command.content);
      EXPECT_EQ(EntriesOf(folder), std::vector<std::string>{"s.ogg"});
      EXPECT_EQ(EntriesOf(dir / "no-temporary"), std::vector<std::string>{});
    }
  }
}

// A folder's entries in name order, to compare a folder before and after entries came and went.
std::vector<std::string> SortedEntriesOf(const std::string& folder) {
  std::vector<std::string> names = EntriesOf(folder);
  std::sort(names.begin(), names.end());
  return names;
}

// Whatever stands where the backup goes, or keeps it from being made, stops the write with the
// reason, for --backup and --backup=new alike, and a dry run foresees it: a folder (which must
// neither be kept as "the older backup" nor moved aside and left behind), a link (even one to
// the sound itself), a name too long for FILE.bak, or, for --backup=new, too long for the place
// where the older backup waits. Nothing is written, moved or left.
TEST(KelbrinWrite, ABackupThatCannotBeMadeStopsTheWriteAndADryRunForeseesIt) {
  enum class AtBak { Nothing, OlderFile, Folder, BrokenLink, LinkToTheSound };
  struct Case {
    const char* name;
    std::size_t nameLength;  // of the sound's file name
    AtBak atBak;
    const char* option;
    int error;
  };
  // 255 bytes is the longest file name: "<251>.ogg" fits, "<251>.ogg.bak" does not; "<246>.ogg.bak"
  // fits, "<246>.ogg.bak.older0" does not.
  const Case cases[] = {
      {"a folder, --backup", 5, AtBak::Folder, "--backup", EISDIR},
      {"a folder, --backup=new", 5, AtBak::Folder, "--backup=new", EISDIR},
      {"a broken link, --backup", 5, AtBak::BrokenLink, "--backup", EEXIST},
      {"a broken link, --backup=new", 5, AtBak::BrokenLink, "--backup=new", EEXIST},
      {"a link to the sound, --backup", 5, AtBak::LinkToTheSound, "--backup", EEXIST},
      {"a name too long for the backup", 255, AtBak::Nothing, "--backup", ENAMETOOLONG},
      {"a name too long for the older backup's place", 250, AtBak::OlderFile, "--backup=new",
       ENAMETOOLONG},
  };
  const Bytes older = NotASound();
  for (const Case& c : cases) {
    for (const bool dryRun : {false, true}) {
      SCOPED_TRACE(std::string(c.name) + (dryRun ? ", dry run" : ""));
      ScratchDir dir;
      const std::string path = dir / (std::string(c.nameLength - 4, 's') + ".ogg");
      const std::string bak = path + ".bak";
      const Bytes content = SoundWithRecord();
      WriteBytes(path, content);
      switch (c.atBak) {
        case AtBak::Nothing:
          break;
        case AtBak::OlderFile:
          WriteBytes(bak, older);
          break;
        case AtBak::Folder:
          WriteBytes(bak + "/inside", older);
          break;
        case AtBak::BrokenLink:
          std::filesystem::create_symlink("nowhere", bak);
          break;
        case AtBak::LinkToTheSound:
          std::filesystem::create_symlink(path, bak);
          break;
      }
      const std::vector<std::string> entries = SortedEntriesOf(dir.Path());
      std::vector<std::string> args{"set", path, "--volume", "1.5", c.option};
      if (dryRun) args.push_back("--dry-run");

      const RunResult run = Kelbrin(args);

      EXPECT_EQ(run.exitCode, 1) << run.out;
      EXPECT_EQ(run.err, path + ": Nothing written: cannot make backup " + bak + ": " +
                             platform::SystemMessage(c.error) + "\n");
      EXPECT_EQ(ReadBytes(path), content);
      EXPECT_EQ(SortedEntriesOf(dir.Path()), entries);
      if (c.atBak == AtBak::Folder) {
        EXPECT_EQ(ReadBytes(bak + "/inside"), older);
      }
      if (c.atBak == AtBak::OlderFile) {
        EXPECT_EQ(ReadBytes(bak), older);
      }
    }
  }
}

// Another run's write between this run's read and its replace is not written over: the file
// keeps the other run's bytes, its line says why and the run fails. No backup is made of the
// other run's bytes, and an older one moved aside for --backup=new goes back. (The test hook
// writes the other run's bytes just before the check, where a second run's rename could fall.)
TEST(KelbrinWrite, AFileChangedSinceItWasReadIsNotWrittenOver) {
  struct Command {
    const char* name;
    Bytes content;
    std::vector<std::string> args;  // the sound's path follows (import: the table's)
  };
  ScratchDir elsewhere;
  const std::string source = elsewhere / "src.ogg";
  WriteBytes(source, kelbrin::testing::MakeSoundFile([] {
               SoundFixtureOptions o;
               o.FirstComment = RecordBytes(3, 3.0f, 30.0f, 0.25f, 0u, 9.0f);
               return o;
             }()));
  const std::string otherRun = elsewhere / "other-run.ogg";
  WriteBytes(otherRun, kelbrin::testing::MakeSoundFile([] {
               SoundFixtureOptions o;
               o.FirstComment = RecordBytes(3, 7.0f, 70.0f, 1.75f, 0u, 7.0f);
               return o;
             }()));
  const Command commands[] = {
      {"set", SoundWithRecord(), {"set", "--volume", "1.5"}},
      {"fix", SoundWithRecord(true), {"fix"}},
      {"copy", SoundWithRecord(), {"copy", source}},
      {"import", SoundWithRecord(), {"import"}},
  };
  const Bytes older = NotASound();
  for (const Command& command : commands) {
    for (const char* backup : {"--backup", "--backup=new"}) {
      SCOPED_TRACE(std::string(command.name) + " " + backup);
      ScratchDir dir;
      const std::string path = dir / "s.ogg";
      WriteBytes(path, command.content);
      const bool withOlder = std::string(backup) == "--backup=new";
      if (withOlder) WriteBytes(path + ".bak", older);
      std::vector<std::string> args = command.args;
      args.push_back(backup);
      if (std::string(command.name) == "import") {
        const std::string table = "path,volume\r\n" + path + ",1.5\r\n";
        WriteBytes(elsewhere / "t.csv", Bytes(table.begin(), table.end()));
        args.insert(args.begin() + 1, elsewhere / "t.csv");
      } else {
        args.push_back(path);
      }
      RunOptions options;
      options.environment = {"MODTOOLS_TEST_WRITE_BEFORE_CHECK=" + otherRun};

      const RunResult run = Kelbrin(args, options);

      EXPECT_EQ(run.exitCode, 1) << run.out;
      EXPECT_NE(run.err.find(path + ": "), std::string::npos) << run.err;
      EXPECT_NE(run.err.find("File changed by another program since it was read; not written."),
                std::string::npos)
          << run.err;
      EXPECT_EQ(ReadBytes(path), ReadBytes(otherRun));
      const std::vector<std::string> left = withOlder
                                                ? std::vector<std::string>{"s.ogg", "s.ogg.bak"}
                                                : std::vector<std::string>{"s.ogg"};
      EXPECT_EQ(SortedEntriesOf(dir.Path()), left);
      if (withOlder) {
        EXPECT_EQ(ReadBytes(path + ".bak"), older);
      }
    }
  }
}

}  // namespace
