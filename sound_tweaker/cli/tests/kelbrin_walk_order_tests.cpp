// kelbrin-cli show, check and export with -r: the folders are walked on a second thread while
// the heads are read, and the files still come out in the order of the sorted list.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "cli_support/testing/command_line_cases.h"
#include "sound_cases.h"

namespace {

using namespace cli_testing;
using namespace kelbrin_cli_testing;

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// The paths each command prints, in the order it prints them.
std::vector<std::string> ShownPaths(const std::string& out) {
  std::vector<std::string> paths;
  for (const std::string& line : Lines(out))
    if (!line.empty() && line.front() != ' ') paths.push_back(line);
  return paths;
}

std::vector<std::string> CheckedPaths(const std::string& out) {
  std::vector<std::string> paths;
  const std::string problem = ": no attribute record";
  for (const std::string& line : Lines(out)) {
    if (line.size() > problem.size() && line.ends_with(problem))
      paths.push_back(line.substr(0, line.size() - problem.size()));
  }
  return paths;
}

std::vector<std::string> ExportedPaths(const std::string& out) {
  std::vector<std::string> lines = Lines(out);
  std::vector<std::string> paths;
  // The header first; the generated names need no quoting.
  for (std::size_t i = 1; i < lines.size(); ++i)
    paths.push_back(lines[i].substr(0, lines[i].find(',')));
  return paths;
}

struct CommandCase {
  const char* name;
  std::vector<std::string> args;
  std::function<std::vector<std::string>(const std::string&)> pathsOf;
};

const std::vector<CommandCase>& Commands() {
  static const std::vector<CommandCase> commands = {
      {"show", {"show"}, ShownPaths},
      {"check", {"check"}, CheckedPaths},
      {"export", {"export", "--absolute"}, ExportedPaths},
  };
  return commands;
}

TEST(KelbrinWalk, ManyFoldersComeOutInTheSortedOrderOfTheWholeList) {
  ScratchDir dir;
  const Bytes sound = SoundWithoutRecord();
  const std::string first = dir / "first", second = dir / "second";
  // Names whose order differs between a walk that sorts each folder by name alone and the
  // sorted list of whole paths: "b.ogg" < "b/" < "b0.ogg", "b-c/" < "b/", upper case first.
  std::vector<std::string> sounds = {
      first + "/b.ogg",         first + "/b/x.ogg",   first + "/b/y/z.ogg",
      first + "/b0.ogg",        first + "/b-c/a.ogg", first + "/B.OGG",
      first + "/a.ogg.d/k.Ogg", first + "/a.ogg",     second + "/only.ogg",
  };
  // Enough files and folders that the walk hands them over in many parts.
  for (int f = 0; f < 30; ++f) {
    for (int s = 0; s < 12; ++s) {
      sounds.push_back(first + "/many/f" + std::to_string(f) + "/s" + std::to_string(s) + ".ogg");
    }
  }
  for (const std::string& path : sounds) WriteBytes(path, sound);
  // Left out: hidden entries, other extensions.
  WriteBytes(first + "/.hidden/h.ogg", sound);
  WriteBytes(first + "/.h.ogg", sound);
  WriteBytes(first + "/b/notes.txt", sound);
  const std::string operand = dir / "operand.ogg";
  WriteBytes(operand, sound);

  // The operands first, then each folder's sounds, sorted as whole paths.
  std::vector<std::string> ofFirst, ofSecond;
  for (const std::string& path : sounds)
    (path.starts_with(second) ? ofSecond : ofFirst).push_back(path);
  std::sort(ofFirst.begin(), ofFirst.end());
  std::vector<std::string> expected{operand};
  expected.insert(expected.end(), ofSecond.begin(), ofSecond.end());
  expected.insert(expected.end(), ofFirst.begin(), ofFirst.end());

  for (const CommandCase& c : Commands()) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> args = c.args;
    args.insert(args.end(), {operand, "-r", second, "-r", first});
    const RunResult run = Kelbrin(args);
    EXPECT_EQ(run.exitCode, c.name == std::string("check") ? 1 : 0) << run.err;
    EXPECT_EQ(c.pathsOf(run.out), expected);
  }
}

// Sounds deep in a mod, past the old limit of 260 characters: the folder given with -r is
// known as a folder, and the walk lists its way down to them.
TEST(KelbrinWalk, FoldersPastTheOldPathLimitAreWalked) {
  ScratchDir dir;
  const Bytes sound = SoundWithoutRecord();
  std::string deep = dir / "top";
  while (deep.size() < 300) deep += "/gamedata_sounds_characters_voice";
  const std::vector<std::string> expected{deep + "/a.ogg", deep + "/sub/b.ogg"};
  for (const std::string& path : expected) WriteBytes(path, sound);

  for (const CommandCase& c : Commands()) {
    for (const std::string& top : {dir / "top", deep}) {
      SCOPED_TRACE(std::string(c.name) + " -r " + top);
      std::vector<std::string> args = c.args;
      args.insert(args.end(), {"-r", top});
      const RunResult run = Kelbrin(args);
      EXPECT_EQ(run.exitCode, c.name == std::string("check") ? 1 : 0) << run.err;
      EXPECT_EQ(c.pathsOf(run.out), expected);
    }
  }
}

TEST(KelbrinWalk, AFolderThatCannotBeListedIsReportedAndTheRestStillRead) {
  ScratchDir dir;
  const Bytes sound = SoundWithoutRecord();
  const std::string locked = dir / "b_locked";
  WriteBytes(dir / "a.ogg", sound);
  WriteBytes(locked + "/hidden_from_us.ogg", sound);
  WriteBytes(dir / "c/after.ogg", sound);
  ::chmod(locked.c_str(), 0);

  for (const CommandCase& c : Commands()) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> args = c.args;
    args.insert(args.end(), {"-r", dir / ""});
    const RunResult run = Kelbrin(args, AsNobody());
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find(locked + ": folder not listed: Permission denied\n"), std::string::npos)
        << run.err;
    EXPECT_EQ(c.pathsOf(run.out), (std::vector<std::string>{dir / "a.ogg", dir / "c/after.ogg"}));
  }
  ::chmod(locked.c_str(), 0777);
}

}  // namespace
