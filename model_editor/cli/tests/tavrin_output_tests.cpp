// tavrin-cli with a standard output that cannot take what it prints: every command ends with exit
// status 1, instead of succeeding with its output lost, and says why on stderr unless the
// reader of a pipe has gone (`| head`), which needs no word.
#include <gtest/gtest.h>

#include <filesystem>

#include "cli_support/testing/program_run.h"
#include "cli_support/testing/scratch_files.h"
#include "model_editor/testing/ogf_builder.h"

namespace {

using namespace cli_testing;
using ogf_testing::BuildModel;
using ogf_testing::ModelWithTextures;

RunResult Tavrin(const std::vector<std::string>& args, const RunOptions& options = {}) {
  return RunProgram(ProgramPath("tavrin-cli"), args, options);
}

// A game folder with one model whose texture has no file, and a table that changes it.
struct Game {
  ScratchDir dir;
  std::string model = dir / "gamedata/meshes/a.ogf";
  Game() {
    WriteBytes(model, BuildModel(ModelWithTextures({"wpn\\ak74"})));
    WriteBytes(dir / "gamedata/textures/act/face.dds", Bytes{1});
    const RunResult exported = Tavrin({"export", model, "--output", dir / "t.csv"});
    EXPECT_EQ(exported.exitCode, 0) << exported.err;
    std::string table = ReadText(dir / "t.csv");
    table.replace(table.find("wpn\\ak74"), 8, "wpn\\ak47");
    WriteBytes(dir / "t.csv", Bytes(table.begin(), table.end()));
  }
};

struct OutputCase {
  const char* name;
  std::vector<std::string> (*args)(const Game&);
};

TEST(TavrinOutput, AFailedWriteToStdoutIsAFailureOfEveryCommand) {
  const OutputCase cases[] = {
      {"help", [](const Game&) { return std::vector<std::string>{"--help"}; }},
      {"command help", [](const Game&) { return std::vector<std::string>{"show", "--help"}; }},
      {"show", [](const Game& g) { return std::vector<std::string>{"show", g.model}; }},
      {"show --json",
       [](const Game& g) { return std::vector<std::string>{"show", "--json", g.model}; }},
      {"set",
       [](const Game& g) {
         return std::vector<std::string>{"set", g.model, "--modif-name", "me"};
       }},
      {"retexture",
       [](const Game& g) {
         return std::vector<std::string>{"retexture", g.dir / "gamedata/meshes", "--from",
                                         "wpn\\ak74", "--to", "new"};
       }},
      {"export", [](const Game& g) { return std::vector<std::string>{"export", g.model}; }},
      {"import", [](const Game& g) { return std::vector<std::string>{"import", g.dir / "t.csv"}; }},
      {"missing-textures",
       [](const Game& g) {
         return std::vector<std::string>{"missing-textures", g.dir / "gamedata"};
       }},
  };
  const std::pair<StdoutTarget, const char*> targets[] = {
      {StdoutTarget::FullDevice, "No space left on device"},
      {StdoutTarget::ClosedPipe, nullptr}};  // the reader has gone: said by no word
  for (const auto& [target, reason] : targets) {
    for (const OutputCase& c : cases) {
      SCOPED_TRACE(std::string(c.name) + (reason ? " into a full device" : " into a closed pipe"));
      Game game;
      RunOptions options;
      options.stdoutTarget = target;
      const RunResult run = Tavrin(c.args(game), options);
      EXPECT_EQ(run.exitCode, 1) << run.err;
      if (reason == nullptr) {
        EXPECT_EQ(run.err.find("standard output"), std::string::npos) << run.err;
      } else {
        EXPECT_NE(run.err.find(std::string("tavrin-cli: standard output: ") + reason),
                  std::string::npos)
            << run.err;
      }
    }
  }
}

TEST(TavrinOutput, TheDumpPrintsNothingOnStdoutSoAFullOneIsNoFailure) {
  // The dump prints on stderr and writes its list to a file; its own quick end flushes and
  // checks stdout as the others do, and finds nothing wrong there.
  Game game;
  RunOptions options;
  options.stdoutTarget = StdoutTarget::FullDevice;
  const RunResult run = Tavrin({"dump", game.dir / "gamedata/meshes"}, options);
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.err.find("standard output"), std::string::npos) << run.err;
  EXPECT_FALSE(ReadText(game.dir / "gamedata/meshes/TexturesDump.txt").empty());
}

// The window's own --help and --version answer on stdout without a display and without
// opening a window.
TEST(TavrinWindowCommandLine, HelpAndVersionNeedNoWindow) {
  const std::string program = ProgramPath("tavrin");
  if (!std::filesystem::exists(program)) GTEST_SKIP() << "built without the windows";
  RunOptions noDisplay;
  noDisplay.environment = {"DISPLAY=", "WAYLAND_DISPLAY=", "QT_QPA_PLATFORM="};
  const RunResult help = RunProgram(program, {"--help"}, noDisplay);
  EXPECT_EQ(help.exitCode, 0) << help.err;
  EXPECT_EQ(help.out.rfind("Usage: tavrin ", 0), 0u) << help.out;
  const RunResult version = RunProgram(program, {"--version"}, noDisplay);
  EXPECT_EQ(version.exitCode, 0) << version.err;
  EXPECT_EQ(version.out.rfind("tavrin 1.", 0), 0u) << version.out;
  EXPECT_EQ(version.err, "");
}

}  // namespace
