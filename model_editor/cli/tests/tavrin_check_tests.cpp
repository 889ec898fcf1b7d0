// tavrin-cli check run as a process on a mod with a base game behind it: the lines, the
// summary, the exit status, --codes, --json and the table.
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "cli_support/testing/program_run.h"
#include "cli_support/testing/scratch_files.h"
#include "model_editor/testing/check_tree.h"
#include "test_support/scratch_folder.h"

namespace {

using namespace cli_testing;
using namespace ogf_testing;

// Runs the built tavrin-cli as a separate process and returns its exit code and its captured
// stdout and stderr.
RunResult Tavrin(const std::vector<std::string>& args) {
  return RunProgram(ProgramPath("tavrin-cli"), args);
}

// Each test gets a fresh scratch folder holding a mod and a base game; SetUp puts one model that
// passes and one with a missing texture into the mod.
class TavrinCheckTest : public ::testing::Test {
 protected:
  void SetUp() override {
    PutGameFile(tree_.mod, "meshes/objects/good.ogf", BuildModel(CheckedModel()));
    ModelShape noted = CheckedModel();
    noted.children[0].texture = "act\\gone";  // wrong in game only
    PutGameFile(tree_.mod, "meshes/objects/noted.ogf", BuildModel(noted));
  }
  // Adds a third model whose LOD chunk names a model that does not exist, so the run finds a
  // crash-level problem.
  void PutCrashing() {
    ModelShape crashing = CheckedModel();
    // The expected message drops the trailing "\r\n" and adds ".ogf", giving 'objects\no_lod.ogf'.
    crashing.tail = LodChunk("objects\\no_lod\r\n");
    PutGameFile(tree_.mod, "meshes/objects/crashing.ogf", BuildModel(crashing));
  }

  test_support::ScratchFolder folder_;
  // Built from folder_'s path, so folder_ must stay declared before tree_.
  CheckTree tree_ = MakeCheckTree(folder_.Path());
};

TEST_F(TavrinCheckTest, ALineForEachProblemAndTheSummary) {
  PutCrashing();
  const RunResult run = Tavrin({"--lang", "en", "check", "-r", tree_.mod, "--base", tree_.base});
  // A crash-level problem makes the exit status 1.
  EXPECT_EQ(run.exitCode, 1) << run.err;
  // One line per problem, the crashing model first, then a summary that counts all three files.
  EXPECT_EQ(run.out,
            tree_.mod + "/meshes/objects/crashing.ogf: lod-missing (crash): No LOD model: "
                        "Can't find model file 'objects\\no_lod.ogf'.\n" +
                tree_.mod + "/meshes/objects/noted.ogf: texture-missing (wrong in game): "
                            "Texture act\\gone.dds not found (the game draws its placeholder "
                            "instead)\n"
                            "3 files checked: 1 crash, 1 wrong in game, 0 note\n");
}

TEST_F(TavrinCheckTest, NoCrashNoFailureAndRussianByDefault) {
  // Without --lang the messages are in Russian; only two files exist because PutCrashing is not
  // called.
  const RunResult run = Tavrin({"check", "-r", tree_.mod, "--base", tree_.base});
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_NE(run.out.find("texture-missing (ошибка в игре): Нет текстуры act\\gone.dds"),
            std::string::npos)
      << run.out;
  EXPECT_NE(run.out.find("Проверено файлов: 2; вылет: 0, ошибка в игре: 1, заметка: 0"),
            std::string::npos)
      << run.out;
}

TEST_F(TavrinCheckTest, CodesChooseTheChecks) {
  PutCrashing();
  const RunResult run = Tavrin({"--lang", "en", "check", "-r", tree_.mod, "--base", tree_.base,
                                "--codes", "texture-missing,bone-roots"});
  // With lod-missing left out of --codes, only a wrong-in-game problem remains, so the exit status
  // is 0.
  EXPECT_EQ(run.exitCode, 0) << run.out;
  EXPECT_EQ(run.out.find("lod-missing"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("texture-missing"), std::string::npos) << run.out;

  // An unknown check name is a command-line mistake: exit status 2, with the name given in stderr.
  const RunResult unknown = Tavrin({"check", "-r", tree_.mod, "--codes", "no-such-check"});
  EXPECT_EQ(unknown.exitCode, 2);
  EXPECT_NE(unknown.err.find("no-such-check"), std::string::npos) << unknown.err;
}

TEST_F(TavrinCheckTest, JsonAndTable) {
  PutCrashing();
  const std::string table = folder_.File("problems.csv");
  const RunResult run = Tavrin({"--lang", "en", "check", "-r", tree_.mod, "--base", tree_.base,
                                "--json", "--output", table});
  EXPECT_EQ(run.exitCode, 1) << run.err;
  // With --json, stdout is one array holding an object per problem, in the same order as the text
  // lines.
  const QJsonArray rows = QJsonDocument::fromJson(QByteArray::fromStdString(run.out)).array();
  ASSERT_EQ(rows.size(), 2) << run.out;
  EXPECT_EQ(rows[0].toObject()["code"].toString(), "lod-missing");
  EXPECT_EQ(rows[0].toObject()["severity"].toString(), "crash");
  EXPECT_EQ(rows[1].toObject()["severity"].toString(), "wrong");
  EXPECT_EQ(rows[1].toObject()["path"].toString().toStdString(),
            tree_.mod + "/meshes/objects/noted.ogf");
  const std::string csv = ReadText(table);
  // rfind at position 0 tests for a prefix: the table starts with a UTF-8 byte-order mark and a
  // header ending in CRLF.
  EXPECT_EQ(csv.rfind("\xEF\xBB\xBFpath,code,severity,message\r\n", 0), 0u) << csv;
  EXPECT_NE(csv.find("noted.ogf,texture-missing,wrong,Texture act\\gone.dds not found"),
            std::string::npos)
      << csv;
}

TEST_F(TavrinCheckTest, BaseMustBeAFolder) {
  // A --base path where nothing was created is refused as a command-line mistake.
  const RunResult run = Tavrin({"check", "-r", tree_.mod, "--base", folder_.File("none")});
  EXPECT_EQ(run.exitCode, 2);
}

}  // namespace
