// kelbrin-cli with a standard output that cannot take what it prints: every command ends with exit
// status 1, instead of succeeding with its output lost, and says why on stderr unless the
// reader of a pipe has gone (`| head`), which needs no word.
#include <gtest/gtest.h>

#include <filesystem>

#include "sound_cases.h"

namespace {

using namespace cli_testing;
using namespace kelbrin_cli_testing;

// Two sounds, one of them without a record, and a table that changes the first.
struct Sounds {
  ScratchDir dir;
  std::string a = dir / "s/a.ogg", b = dir / "s/b.ogg";
  Sounds() {
    WriteBytes(a, SoundWithRecord());
    WriteBytes(b, SoundWithoutRecord());
    const std::string table =
        "path,type,volume,min_dist,max_dist,ai_dist\r\n" + a + ",NPC_step,0.75,1.2345678,80,40\r\n";
    WriteBytes(dir / "t.csv", Bytes(table.begin(), table.end()));
  }
};

struct OutputCase {
  const char* name;
  std::vector<std::string> (*args)(const Sounds&);
};

TEST(KelbrinOutput, AFailedWriteToStdoutIsAFailureOfEveryCommand) {
  const OutputCase cases[] = {
      {"help", [](const Sounds&) { return std::vector<std::string>{"--help"}; }},
      {"command help", [](const Sounds&) { return std::vector<std::string>{"set", "--help"}; }},
      {"show", [](const Sounds& s) { return std::vector<std::string>{"show", s.a}; }},
      {"show --json",
       [](const Sounds& s) { return std::vector<std::string>{"show", "--json", s.a}; }},
      {"set", [](const Sounds& s) { return std::vector<std::string>{"set", s.a, "--volume", "1"}; }},
      {"check", [](const Sounds& s) { return std::vector<std::string>{"check", s.b}; }},
      {"fix", [](const Sounds& s) { return std::vector<std::string>{"fix", s.b}; }},
      {"copy", [](const Sounds& s) { return std::vector<std::string>{"copy", s.a, s.b}; }},
      {"export", [](const Sounds& s) { return std::vector<std::string>{"export", "-r", s.dir / "s"}; }},
      {"import", [](const Sounds& s) { return std::vector<std::string>{"import", s.dir / "t.csv"}; }},
  };
  const std::pair<StdoutTarget, const char*> targets[] = {
      {StdoutTarget::FullDevice, "No space left on device"},
      {StdoutTarget::ClosedPipe, nullptr}};  // the reader has gone: said by no word
  for (const auto& [target, reason] : targets) {
    for (const OutputCase& c : cases) {
      SCOPED_TRACE(std::string(c.name) + (reason ? " into a full device" : " into a closed pipe"));
      Sounds sounds;
      RunOptions options;
      options.stdoutTarget = target;
      const RunResult run = Kelbrin(c.args(sounds), options);
      EXPECT_EQ(run.exitCode, 1) << run.err;
      if (reason == nullptr) {
        EXPECT_EQ(run.err.find("standard output"), std::string::npos) << run.err;
      } else {
        EXPECT_NE(run.err.find(std::string("kelbrin-cli: standard output: ") + reason),
                  std::string::npos)
            << run.err;
      }
    }
  }
}

// The window's own --help and --version answer on stdout without a display and without
// opening a window.
TEST(KelbrinWindowCommandLine, HelpAndVersionNeedNoWindow) {
  const std::string program = ProgramPath("kelbrin");
  if (!std::filesystem::exists(program)) GTEST_SKIP() << "built without the windows";
  RunOptions noDisplay;
  noDisplay.environment = {"DISPLAY=", "WAYLAND_DISPLAY=", "QT_QPA_PLATFORM="};
  const RunResult help = RunProgram(program, {"--help"}, noDisplay);
  EXPECT_EQ(help.exitCode, 0) << help.err;
  EXPECT_EQ(help.out.rfind("Usage: kelbrin ", 0), 0u) << help.out;
  const RunResult version = RunProgram(program, {"--version"}, noDisplay);
  EXPECT_EQ(version.exitCode, 0) << version.err;
  EXPECT_EQ(version.out.rfind("kelbrin 1.", 0), 0u) << version.out;
  EXPECT_EQ(version.err, "");
}

}  // namespace
