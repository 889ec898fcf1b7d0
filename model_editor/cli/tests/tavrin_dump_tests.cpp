// tavrin-cli dump and retexture, run as a process on trees of generated models.
#include <gtest/gtest.h>

#include "NameCollation.h"
#include "cli_support/testing/program_run.h"
#include "cli_support/testing/scratch_files.h"
#include "model_editor/core/TextureDump.h"
#include "model_editor/testing/ogf_builder.h"

namespace {

using namespace cli_testing;
using ogf_testing::BuildModel;
using ogf_testing::ModelShape;

RunResult Tavrin(const std::vector<std::string>& args, const RunOptions& options = {}) {
  return RunProgram(ProgramPath("tavrin-cli"), args, options);
}

using ogf_testing::ModelWithTextures;

// "Лицо" and "лицо" in Windows-1251: the same name but for case.
const std::string kFaceUpper = "\xCB\xE8\xF6\xEE";
const std::string kFaceLower = "\xEB\xE8\xF6\xEE";

// A tree with repeats differing in case only, Cyrillic names, a model in a subfolder (read
// first), a model without children and a hidden folder that must not be walked.
void MakeTree(const std::string& meshes) {
  WriteBytes(meshes + "/a.ogf",
             BuildModel(ModelWithTextures({"act\\act_face", "Zeta\\" + kFaceUpper})));
  WriteBytes(meshes + "/sub/b.ogf",
             BuildModel(ModelWithTextures({"Act\\Act_Face", "zeta\\" + kFaceLower, "wpn\\ak"})));
  WriteBytes(meshes + "/sub/deeper/c.OGF", BuildModel(ModelWithTextures({"_Beta", "alpha"})));
  WriteBytes(meshes + "/empty.ogf", BuildModel(ModelWithTextures({})));
  WriteBytes(meshes + "/.svn/skip.ogf", BuildModel(ModelWithTextures({"never\\seen"})));
}

// The list the window's START writes with these settings, made in this process.
std::string ExpectedList(const std::string& folder, const std::string& prefix, bool extras,
                         const std::string& outputPath) {
  DumpOptions options;
  options.dumpDir = folder;
  options.prefix = prefix;
  options.extras = extras;
  options.outputPath = outputPath;
  NameCollation collation;
  const DumpResult result = RunTextureDump(
      options, {},
      [&collation](std::string_view a, std::string_view b) { return collation.Compare(a, b); });
  EXPECT_TRUE(result.written);
  return ReadText(outputPath);
}

TEST(TavrinDump, WritesTheSameBytesAsTheWindowWithTheSameSettings) {
  struct Case {
    const char* name;
    std::vector<std::string> options;
    std::string prefix;  // what the window would use, in Windows-1251
    bool extras;
    std::string output;  // relative to the scratch folder; empty: the dump folder's list
  };
  ScratchDir dir;
  const std::string meshes = dir / "game/meshes";
  MakeTree(meshes);
  const Case cases[] = {
      {"defaults: the proposed textures folder and the extra names",
       {},
       dir / "game/textures/",
       true,
       ""},
      {"no extra names", {"--no-extra"}, dir / "game/textures/", false, ""},
      {"no prefix", {"--no-prefix"}, "", true, ""},
      {"typed prefix, joined without a separator and stored as Windows-1251",
       {"--prefix", "Текстуры"},
       "\xD2\xE5\xEA\xF1\xF2\xF3\xF0\xFB",
       true,
       ""},
      {"another output file", {"--no-prefix", "--output", dir / "list.txt"}, "", true, "list.txt"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> args{"dump", meshes};
    args.insert(args.end(), c.options.begin(), c.options.end());

    const RunResult run = Tavrin(args);

    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.err.find("   Найдено:   4\n   Прочитано: 4\n   Ошибок:    0\nГотово.\n"),
              std::string::npos)
        << run.err;
    EXPECT_EQ(run.err.find('\r'), std::string::npos) << "no progress bar when stderr is a pipe";
    const std::string written = c.output.empty() ? meshes + "/TexturesDump.txt" : dir / c.output;
    const std::string list = ReadText(written);
    EXPECT_EQ(list, ExpectedList(meshes, c.prefix, c.extras, dir / "expected.txt"));
    // A hand check of the content, so that both sides cannot be wrong alike: five textures,
    // each in the form of the model read first (subfolders before the folder's own models).
    std::size_t lines = 0;
    for (std::size_t at = list.find("\r\n"); at != std::string::npos;
         at = list.find("\r\n", at + 2)) {
      ++lines;
    }
    EXPECT_EQ(lines, c.extras ? 25u : 5u);
    // Behind a prefix a line is a path, with this system's separator inside the name too.
    const std::string separator = c.prefix.empty() ? "\\" : "/";
    EXPECT_NE(list.find(c.prefix + "Act" + separator + "Act_Face.dds\r\n"), std::string::npos);
    EXPECT_NE(list.find(c.prefix + "zeta" + separator + kFaceLower + ".dds\r\n"),
              std::string::npos);
    EXPECT_EQ(list.find("act_face"), std::string::npos);
    EXPECT_EQ(list.find("never"), std::string::npos);
    std::filesystem::remove(written);
  }
}

TEST(TavrinDump, FailedModelsAreCountedAndNamedAndTheListIsStillWritten) {
  ScratchDir dir;
  MakeTree(dir / "meshes");
  WriteBytes(dir / "meshes/broken.ogf", ogf_testing::Chunk(18, Bytes(4, 0)));
  std::filesystem::create_directories(dir / "meshes/folder.ogf");

  const RunResult run = Tavrin({"dump", dir / "meshes", "--no-prefix"});

  EXPECT_EQ(run.exitCode, 1);
  EXPECT_NE(run.err.find("Ошибка: Файл - \"" + dir / "meshes/broken.ogf" + "\"\n"),
            std::string::npos)
      << run.err;
  EXPECT_NE(run.err.find("Ошибка: Файл - \"" + dir / "meshes/folder.ogf" + "\"\n"),
            std::string::npos);
  EXPECT_NE(run.err.find("   Найдено:   6\n   Прочитано: 4\n   Ошибок:    2\nГотово.\n"),
            std::string::npos)
      << run.err;
  EXPECT_EQ(ReadText(dir / "meshes/TexturesDump.txt"),
            ExpectedList(dir / "meshes", "", true, dir / "expected.txt"));
}

TEST(TavrinDump, ReportsAFolderItCannotUseOrAListItCannotWrite) {
  ScratchDir dir;
  MakeTree(dir / "meshes");

  // A folder that is not there is a mistake of the command line, as for every command.
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"dump", dir / "nowhere"},
        std::vector<std::string>{"retexture", dir / "nowhere", "--from", "a", "--to", "b"},
        std::vector<std::string>{"show", "-r", dir / "nowhere"},
        std::vector<std::string>{"missing-textures", dir / "nowhere"}}) {
    SCOPED_TRACE(args[0]);
    const RunResult missing = Tavrin(args);
    EXPECT_EQ(missing.exitCode, 2);
    EXPECT_NE(missing.err.find("не является папкой"), std::string::npos) << missing.err;
  }

  const RunResult unwritable =
      Tavrin({"dump", dir / "meshes", "--output", dir / "no/such/list.txt"});
  EXPECT_EQ(unwritable.exitCode, 1);
  EXPECT_NE(unwritable.err.find("Ошибка: не удалось записать файл \"" + dir / "no/such/list.txt"),
            std::string::npos)
      << unwritable.err;
  EXPECT_EQ(unwritable.err.find("Готово."), std::string::npos);
}

TEST(TavrinDump, DrawsAProgressBarOnlyOnATerminal) {
  ScratchDir dir;
  MakeTree(dir / "meshes");
  RunOptions terminal;
  terminal.stderrOnTerminal = true;

  const RunResult run = Tavrin({"dump", dir / "meshes"}, terminal);

  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_NE(run.err.find("] 4/4"), std::string::npos) << run.err;
  EXPECT_NE(run.err.find("Готово."), std::string::npos);
}

TEST(TavrinRetexture, RenamesMatchingTexturesIgnoringCaseInEveryModel) {
  ScratchDir dir;
  MakeTree(dir / "meshes");
  const std::string a = dir / "meshes/a.ogf", b = dir / "meshes/sub/b.ogf",
                    c = dir / "meshes/sub/deeper/c.OGF";
  const Bytes cBefore = ReadBytes(c);

  // "ZETA\ЛИЦО" matches both "Zeta\Лицо" and "zeta\лицо" only with Cyrillic case folding.
  const RunResult run =
      Tavrin({"retexture", dir / "meshes", "--from", "ZETA\\ЛИЦО", "--to", "new\\Лик"});

  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.out, b + ": texture элемента № 1 zeta\\лицо → new\\Лик: Успешно сохранён!\n" + a +
                         ": texture элемента № 1 Zeta\\Лицо → new\\Лик: Успешно сохранён!\n" +
                         "моделей: 4; записано: 2, с ошибкой: 0, без изменений: 2\n");
  const std::string newName = "new\\\xCB\xE8\xEA";
  EXPECT_EQ(ReadBytes(a), BuildModel(ModelWithTextures({"act\\act_face", newName})));
  EXPECT_EQ(ReadBytes(b), BuildModel(ModelWithTextures({"Act\\Act_Face", newName, "wpn\\ak"})));
  EXPECT_EQ(ReadBytes(c), cBefore);
}

TEST(TavrinRetexture, DryRunListsButWritesNothingAndFailuresAreReported) {
  ScratchDir dir;
  MakeTree(dir / "meshes");
  WriteBytes(dir / "meshes/broken.ogf", ogf_testing::Chunk(18, Bytes(4, 0)));
  const std::string a = dir / "meshes/a.ogf", b = dir / "meshes/sub/b.ogf";
  const Bytes aBefore = ReadBytes(a), bBefore = ReadBytes(b);
  const ino_t aInode = InodeOf(a);

  // '/' and '\' are one separator, as missing-textures takes them.
  const RunResult dry =
      Tavrin({"retexture", dir / "meshes", "--from", "act/ACT_FACE", "--to", "x", "--dry-run"});

  EXPECT_EQ(dry.exitCode, 1) << "the broken model is a failure";
  EXPECT_EQ(dry.out, b + ": изменится: texture элемента № 0 Act\\Act_Face → x\n" + a +
                         ": изменится: texture элемента № 0 act\\act_face → x\n" +
                         "моделей: 5; будет записано: 2, с ошибкой: 1, без изменений: 2\n");
  EXPECT_NE(dry.err.find(dir / "meshes/broken.ogf" + ": Ошибка чтения!"), std::string::npos);
  EXPECT_EQ(ReadBytes(a), aBefore);
  EXPECT_EQ(ReadBytes(b), bBefore);
  EXPECT_EQ(InodeOf(a), aInode);

  // A name already in the wanted form is no change.
  const RunResult same =
      Tavrin({"retexture", dir / "meshes", "--from", "ACT\\ACT_FACE", "--to", "act\\act_face"});
  EXPECT_EQ(same.out, b + ": texture элемента № 0 Act\\Act_Face → act\\act_face: Успешно сохранён!\n" +
                          "моделей: 5; записано: 1, с ошибкой: 1, без изменений: 3\n");
  EXPECT_EQ(InodeOf(a), aInode);
  // --verbose lists the unchanged ones too.
  const RunResult verbose = Tavrin({"retexture", dir / "meshes", "--from", "none", "--to", "x",
                                    "--verbose"});
  EXPECT_NE(verbose.out.find(a + ": без изменений\n"), std::string::npos) << verbose.out;
}

}  // namespace
