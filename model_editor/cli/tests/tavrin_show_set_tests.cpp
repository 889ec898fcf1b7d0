// tavrin-cli show and set, run as a process on models made by the fixture builder.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "cli_support/testing/command_line_cases.h"
#include "cli_support/testing/program_run.h"
#include "cli_support/testing/scratch_files.h"
#include "model_editor/testing/ogf_builder.h"

namespace {

using namespace cli_testing;
using ogf_testing::BuildModel;
using ogf_testing::ChildShape;
using ogf_testing::ModelShape;

// "Текстура" and "Лицо" in Windows-1251, as game files hold them.
const std::string kTexturaCp1251 = "\xD2\xE5\xEA\xF1\xF2\xF3\xF0\xE0";
const std::string kLitsoCp1251 = "\xCB\xE8\xF6\xEE";

// Runs the built tavrin-cli binary as a child process with the given arguments and returns its
// exit code and captured stdout and stderr; `options` defaults to a plain run.
RunResult Tavrin(const std::vector<std::string>& args, const RunOptions& options = {}) {
  return RunProgram(ProgramPath("tavrin-cli"), args, options);
}

// The source file name and child 0's texture hold Windows-1251 bytes, so the show tests can check
// that output arrives as UTF-8. Child 0 keeps the builder's default shader, which the show test
// expects printed as models\model.
ModelShape TwoChildModel() {
  ModelShape shape;
  shape.sourceFile = "src\\" + kTexturaCp1251 + ".object";
  shape.children = {ChildShape{}, ChildShape{}};
  shape.children[0].texture = "act\\" + kLitsoCp1251;
  shape.children[1].texture = "wpn\\ak74";
  shape.children[1].shader = "models\\weapons";
  return shape;
}

// A model whose description chunk stands where the header chunk must be.
Bytes BrokenModel() { return ogf_testing::Chunk(18, Bytes(10, 0)); }

// Uses EXPECT rather than ASSERT, so a parse failure is recorded with the whole output and an
// empty array comes back. The caller's ASSERT_EQ on the array size then stops the test.
QJsonArray ParseJsonArray(const std::string& text) {
  QJsonParseError error{};
  const QJsonDocument document = QJsonDocument::fromJson(QByteArray::fromStdString(text), &error);
  EXPECT_EQ(error.error, QJsonParseError::NoError) << error.errorString().toStdString() << "\n"
                                                   << text;
  EXPECT_TRUE(document.isArray());
  return document.array();
}

// The broken model sits between two good ones, so this checks that one failure neither stops the
// run nor hides the files after it.
TEST(TavrinShow, PrintsGoodModelsDecodedAndReportsABrokenOneOnStderr) {
  ScratchDir dir;
  WriteBytes(dir / "a.ogf", BuildModel(TwoChildModel()));
  WriteBytes(dir / "bad.ogf", BrokenModel());
  WriteBytes(dir / "b.ogf", BuildModel());

  const RunResult run = Tavrin({"show", dir / "a.ogf", dir / "bad.ogf", dir / "b.ogf"});

  // Exit code 1 marks that some file failed even though others were shown.
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_NE(run.out.find("SourceFile: src\\Текстура.object"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("dds[0]: Texture act\\Лицо  Shader models\\model"), std::string::npos);
  EXPECT_NE(run.out.find("dds[1]: Texture wpn\\ak74  Shader models\\weapons"), std::string::npos);
  EXPECT_NE(run.out.find(dir / "b.ogf"), std::string::npos) << "files after a broken one are shown";
  // The broken file is reported only on stderr; stdout carries no line for it at all.
  EXPECT_EQ(run.out.find("bad.ogf"), std::string::npos);
  // The error line starts with the full path as given, then the reader's message.
  EXPECT_NE(run.err.find(dir / "bad.ogf" + ": Ошибка чтения!"), std::string::npos) << run.err;
  EXPECT_NE(run.err.find("Ожидается - OGF_HEADER, прочитан - OGF_S_DESC."), std::string::npos)
      << run.err;
}

// One good and one broken model in JSON mode: each file becomes one array element, in argument
// order.
TEST(TavrinShow, JsonHoldsEveryStringExactlyAndMarksFailures) {
  ScratchDir dir;
  ModelShape tricky = TwoChildModel();
  // Quotes, backslashes and control characters must survive the escaping.
  tricky.buildName = "say \"hi\"\\\t\x01 end";
  // An empty shader must come out as an empty JSON string, not be dropped; this is checked at the
  // last children expectation.
  tricky.children[1].shader = "";
  WriteBytes(dir / "a.ogf", BuildModel(tricky));
  WriteBytes(dir / "bad.ogf", BrokenModel());

  const RunResult run = Tavrin({"show", "--json", dir / "a.ogf", dir / "bad.ogf"});

  EXPECT_EQ(run.exitCode, 1);
  // Stdout must be a single JSON array even when a file fails.
  const QJsonArray files = ParseJsonArray(run.out);
  ASSERT_EQ(files.size(), 2);
  const QJsonObject good = files[0].toObject();
  EXPECT_EQ(good["file"].toString().toStdString(), dir / "a.ogf");
  EXPECT_TRUE(good["ok"].toBool());
  // A successful entry carries no "error" key, and a failed one carries no "children".
  EXPECT_FALSE(good.contains("error"));
  EXPECT_EQ(good["source_file"].toString(), QString::fromUtf8("src\\Текстура.object"));
  EXPECT_EQ(good["build_name"].toString().toStdString(), tricky.buildName);
  // These names are not set in TwoChildModel, so they are the builder's defaults.
  EXPECT_EQ(good["create_name"].toString(), "creator");
  EXPECT_EQ(good["modif_name"].toString(), "modifier");
  const QJsonArray children = good["children"].toArray();
  ASSERT_EQ(children.size(), 2);
  EXPECT_EQ(children[0].toObject()["texture"].toString(), QString::fromUtf8("act\\Лицо"));
  EXPECT_EQ(children[1].toObject()["texture"].toString(), "wpn\\ak74");
  EXPECT_EQ(children[1].toObject()["shader"].toString(), "");

  const QJsonObject bad = files[1].toObject();
  EXPECT_FALSE(bad["ok"].toBool());
  EXPECT_TRUE(bad["error"].toString().contains(QString::fromUtf8("OGF_S_DESC")));
  // The reader's lines end with the window's CR LF; in JSON with "\n" alone.
  EXPECT_EQ(bad["error"].toString().toStdString(),
            "Неверный тип сегмента данных в заголовке файла!\nОжидается - OGF_HEADER, прочитан - "
            "OGF_S_DESC.\nПозиция чтения 0.");
  EXPECT_FALSE(bad.contains("children"));
}

// A folder given with -r is walked for models. A hidden folder and a non-.ogf file are skipped,
// while the upper-case extension of a.OGF still counts.
TEST(TavrinShow, FolderOptionAddsModelsInTheDumpWalkOrder) {
  ScratchDir dir;
  WriteBytes(dir / "tree/z.ogf", BuildModel());
  WriteBytes(dir / "tree/sub/a.OGF", BuildModel());
  WriteBytes(dir / "tree/.hidden/x.ogf", BuildModel());
  WriteBytes(dir / "tree/notes.txt", Bytes{1, 2, 3});

  const RunResult run = Tavrin({"show", "--json", "-r", dir / "tree"});

  EXPECT_EQ(run.exitCode, 0) << run.err;
  const QJsonArray files = ParseJsonArray(run.out);
  // Only the two visible models are found, with sub/a.OGF listed before z.ogf.
  ASSERT_EQ(files.size(), 2);
  EXPECT_EQ(files[0].toObject()["file"].toString().toStdString(), dir / "tree/sub/a.OGF");
  EXPECT_EQ(files[1].toObject()["file"].toString().toStdString(), dir / "tree/z.ogf");
}

// Each case is the arguments, the expected exit code and a text to look for. Mistakes (no command,
// unknown command or option, missing operand, missing folder, conflicting --prefix and
// --no-prefix, --from without --to) exit with 2. Help exits with 0 and prints its usage line.
TEST(TavrinCommandLine, MistakesAreUsageErrorsAndHelpIsAvailable) {
  ScratchDir dir;
  WriteBytes(dir / "a.ogf", BuildModel());
  ExpectCommandLineCases("tavrin-cli",
                         {
                             {{}, 2, ""},
                             {{"frobnicate"}, 2, ""},
                             {{"show"}, 2, ""},
                             {{"show", "--colour", dir / "a.ogf"}, 2, ""},
                             {{"show", "-r", dir / "missing"}, 2, ""},
                             {{"dump"}, 2, ""},
                             {{"dump", dir.Path(), "--prefix", "p", "--no-prefix"}, 2, ""},
                             {{"retexture", dir.Path(), "--from", "a"}, 2, ""},
                             {{"--help"}, 0, "Usage: tavrin-cli [--lang ru|en] COMMAND"},
                             {{"show", "--help"}, 0, "Usage: tavrin-cli show"},
                             {{"set", "--help"}, 0, "Usage: tavrin-cli set"},
                             {{"dump", "--help"}, 0, "Usage: tavrin-cli dump"},
                             {{"retexture", "--help"}, 0, "Usage: tavrin-cli retexture"},
                         });
  // The refused dump was given a real folder, yet it must leave no list behind.
  EXPECT_FALSE(std::filesystem::exists(dir / "TexturesDump.txt"));
}

// Each case edits a fresh model and compares the whole file with the builder's output for the
// expected shape. The writer must therefore produce byte for byte what the builder would.
TEST(TavrinSet, WritesExactlyTheModelWithTheGivenValues) {
  struct Case {
    const char* name;
    std::vector<std::string> options;
    // Applies the case's changes to a copy of TwoChildModel, giving the shape the file should end
    // up as.
    void (*expect)(ModelShape&);
  };
  const Case cases[] = {
      {"description strings",
       {"--source-file", "new\\src.object", "--build-name", "Сборщик", "--create-name", "",
        "--modif-name=me"},
       [](ModelShape& m) {
         m.sourceFile = "new\\src.object";
         // The UTF-8 argument must be stored as these Windows-1251 bytes.
         m.buildName = "\xD1\xE1\xEE\xF0\xF9\xE8\xEA";  // "Сборщик"
         // An empty value clears the string rather than leaving it as it was.
         m.createName = "";
         // The "--option=value" spelling is accepted as well as a separate argument.
         m.modifName = "me";
       }},
      {"textures and shaders by index",
       {"--texture", "1=wpn\\longer_name_than_before", "--shader", "0=", "--texture", "0=y"},
       [](ModelShape& m) {
         // A longer texture name than before, so the chunk sizes around it must grow.
         m.children[1].texture = "wpn\\longer_name_than_before";
         m.children[0].shader = "";
         // Options naming different children combine, whatever their order on the command line.
         m.children[0].texture = "y";
       }},
      {"a value holding '='",
       {"--texture", "0=a=b"},
       [](ModelShape& m) { m.children[0].texture = "a=b"; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchDir dir;
    const std::string path = dir / "m.ogf";
    WriteBytes(path, BuildModel(TwoChildModel()));
    std::vector<std::string> args{"set", path};
    args.insert(args.end(), c.options.begin(), c.options.end());

    const RunResult run = Tavrin(args);

    EXPECT_EQ(run.exitCode, 0) << run.err;
    // One model read and one written; the summary line follows the per-file success line.
    EXPECT_NE(run.out.find(": Успешно сохранён!\nмоделей: 1; записано: 1,"), std::string::npos)
        << run.out;
    ModelShape expected = TwoChildModel();
    c.expect(expected);
    EXPECT_EQ(ReadBytes(path), BuildModel(expected));
    // Only m.ogf may remain in the scratch folder.
    EXPECT_EQ(EntriesOf(dir.Path()).size(), 1u) << "no temporary or backup file is left";
  }
}

// Every bad value is a usage error (exit 2) found before writing. Stdout stays empty and the model
// keeps its exact bytes.
TEST(TavrinSet, RefusesBadInputWithoutTouchingTheFile) {
  struct Case {
    const char* name;
    std::vector<std::string> options;
    int exitCode;
    const char* inErr;
  };
  const Case cases[] = {
      {"child index out of range",
       {"--shader", "0=ok", "--texture", "2=x"},
       2,
       "child 2 does not exist"},
      {"negative index", {"--texture", "-1=x"}, 2, "not a child index"},
      {"index that is not a number", {"--shader", "one=x"}, 2, "not a child index"},
      {"no index at all", {"--texture", "x"}, 2, "INDEX=NAME"},
      {"character outside Windows-1251",
       {"--modif-name", "名前"},
       2,
       "holds the character \"名\", which Windows-1251 cannot encode"},
      {"ill-formed UTF-8", {"--texture", "0=\xFF"}, 2, "cannot encode"},
      {"control character",
       {"--texture", "0=act\\a\tb"},
       2,
       "--texture holds the control character U+0009, which a game string cannot hold"},
      {"line break in a description string",
       {"--source-file", "a\nb"},
       2,
       "--source-file holds the control character U+000A, which a game string cannot hold"},
      {"nothing to set", {}, 2, "nothing to set"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchDir dir;
    const std::string path = dir / "m.ogf";
    const Bytes before = BuildModel(TwoChildModel());
    WriteBytes(path, before);
    // The wording checked is the English one (--lang en); the Russian is checked with the
    // languages.
    std::vector<std::string> args{"--lang", "en", "set", path};
    // Appends the case's options after the model path.
    args.insert(args.end(), c.options.begin(), c.options.end());

    const RunResult run = Tavrin(args);

    EXPECT_EQ(run.exitCode, c.exitCode);
    EXPECT_NE(run.err.find(c.inErr), std::string::npos) << run.err;
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(ReadBytes(path), before);
  }
}

// A dry run must print exactly the changes and summary a write would, and leave the file alone.
TEST(TavrinSet, DryRunTellsExactlyWhatAWriteWouldAndWritesNothing) {
  ScratchDir dir;
  const std::string path = dir / "m.ogf";
  const Bytes before = BuildModel(TwoChildModel());
  WriteBytes(path, before);
  // The inode is kept so the later run can show the file was not replaced, beyond having equal
  // bytes.
  const ino_t inode = InodeOf(path);

  const RunResult dry =
      Tavrin({"set", path, "--texture", "1=wpn\\ak47", "--modif-name", "modifier", "--dry-run"});
  EXPECT_EQ(dry.exitCode, 0) << dry.err;
  // The modifier name is already that: no change to tell.
  EXPECT_EQ(dry.out, path + ": изменится: texture элемента № 1 wpn\\ak74 → wpn\\ak47\n" +
                         "моделей: 1; будет записано: 1, с ошибкой: 0, без изменений: 0\n");
  // The dry run left the bytes as they were.
  EXPECT_EQ(ReadBytes(path), before);

  // --verbose makes the unchanged model get its own line, and the summary counts it under "без
  // изменений" with 0 written.
  const RunResult same = Tavrin({"set", path, "--modif-name", "modifier", "--verbose"});
  EXPECT_EQ(same.out,
            path + ": без изменений\nмоделей: 1; записано: 0, с ошибкой: 0, без изменений: 1\n");
  EXPECT_EQ(InodeOf(path), inode) << "a model that already holds the values is not written";
}

// Covers a file that cannot be read and two saves that fail. Each exits with 1, names its cause on
// stderr, and leaves the file and its folder exactly as before.
TEST(TavrinSet, FailedReadsAndWritesLeaveTheFileAsItWas) {
  struct Case {
    const char* name;
    Bytes content;
    RunOptions options;
    bool lockFolder;
    const char* inErr;
  };
  // A 64-byte file size limit makes the save fail as a full disk would.
  const RunOptions fullDisk = UnderFileSizeLimit(64);
  // Runs the tool as another user, so the locked folder in the third case refuses it.
  const RunOptions nobody = AsNobody();
  const Case cases[] = {
      {"model that cannot be read", BrokenModel(), {}, false, "Ошибка чтения!"},
      {"disk full", BuildModel(TwoChildModel()), fullDisk, false, "Ошибка сохранения файла:"},
      {"folder without write permission", BuildModel(TwoChildModel()), nobody, true,
       "Ошибка сохранения файла:"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchDir dir;
    const std::string folder = dir / "models";
    const std::string path = folder + "/m.ogf";
    WriteBytes(path, c.content);
    ::chmod(folder.c_str(), c.lockFolder ? 0555 : 0777);
    // Copies the case's run options so the environment can be added for the locked-folder case.
    RunOptions options = c.options;
    // Nor may the old bytes be kept in the temporary folder, for a write in place.
    if (c.lockFolder) options.environment = {"TMPDIR=" + LockedFolder(dir / "no-temporary")};

    const RunResult run = Tavrin({"set", path, "--texture", "0=changed"}, options);

    // File failures give exit code 1, unlike the usage errors' 2.
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find(c.inErr), std::string::npos) << run.err;
    EXPECT_EQ(ReadBytes(path), c.content);
    // No temporary file is left beside the model.
    EXPECT_EQ(EntriesOf(folder).size(), 1u);
  }
}

// Another run's write between this run's read and its replace is not written over, whichever
// command edits the model: the file keeps the other run's bytes, its line says why and the run
// fails. (The test hook writes the other run's bytes just before the check, where a second
// run's save could fall.)
TEST(TavrinWrite, AModelChangedSinceItWasReadIsNotWrittenOver) {
  // Each case is a command whose write must meet the other run's bytes.
  struct Case {
    const char* name;
    std::vector<std::string> args;  // "{model}" and "{folder}" stand for the model and its folder
  };
  const Case cases[] = {
      {"set", {"set", "{model}", "--texture", "0=changed"}},
      {"set --replace-motion-ref", {"set", "--replace-motion-ref", "old=new", "-r", "{folder}"}},
      {"retexture", {"retexture", "{folder}", "--from", "wpn\\ak74", "--to", "wpn\\ak47"}},
      {"import", {"import", "{table}"}},
  };
  // The other run's model is built once, outside the models folder, and reused for every case.
  ScratchDir elsewhere;
  const std::string otherRun = elsewhere / "other-run.ogf";
  ModelShape other = TwoChildModel();
  other.modifName = "the other run";  // what it holds matters only as bytes the run must keep
  WriteBytes(otherRun, BuildModel(other));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchDir dir;
    const std::string folder = dir / "models";
    const std::string model = folder + "/m.ogf";
    ModelShape shape = TwoChildModel();
    // A motion-refs chunk naming "old" gives --replace-motion-ref something to change.
    shape.tail = ogf_testing::Concat({shape.tail, ogf_testing::MotionRefs2Chunk({"old"})});
    WriteBytes(model, BuildModel(shape));
    // A CSV table with CR LF line ends whose one row changes child 0's texture, for the import
    // case.
    const std::string table = "path,child,texture\r\n" + model + ",0,changed\r\n";
    // The table lives outside the models folder, so that folder holds only the model at the end.
    WriteBytes(elsewhere / "t.csv", Bytes(table.begin(), table.end()));
    std::vector<std::string> args = c.args;
    // Swaps the placeholders for this case's real paths.
    for (std::string& arg : args) {
      if (arg == "{model}") arg = model;
      if (arg == "{folder}") arg = folder;
      if (arg == "{table}") arg = elsewhere / "t.csv";
    }
    RunOptions options;
    // The hook reads this file and writes its bytes over the model just before the write's check.
    options.environment = {"MODTOOLS_TEST_WRITE_BEFORE_CHECK=" + otherRun};

    const RunResult run = Tavrin(args, options);

    // The refusal fails the run with exit 1.
    EXPECT_EQ(run.exitCode, 1) << run.out;
    EXPECT_NE(run.err.find(model + ": "), std::string::npos) << run.err;
    EXPECT_NE(run.err.find(": не записан: изменён другой программой после того, как был прочитан"),
              std::string::npos)
        << run.err;
    // The model ends with the other run's bytes, not this run's changes.
    EXPECT_EQ(ReadBytes(model), BuildModel(other));
    EXPECT_EQ(EntriesOf(folder).size(), 1u);
  }
}

// A dry run checks the file as the write would: a file the write refuses is a failure there too,
// with the write's own reason, and not "would be written".
TEST(TavrinSet, ADryRunRefusesAFileTheWriteRefuses) {
  // Each case is a file mode, the user to run as, and the reason expected on stderr.
  struct Case {
    const char* name;
    mode_t mode;
    RunOptions options;
    const char* inErr;
  };
  const Case cases[] = {
      {"read-only file", 0444, {}, "файл доступен только для чтения"},
      {"file of another user", 0644, AsNobody(), "Ошибка сохранения файла:"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Running as another user needs root, so that case is skipped otherwise.
    if (c.options.asNobody && ::geteuid() != 0) continue;  // only root can act as another user
    ScratchDir dir;
    const std::string folder = dir / "models";
    const std::string path = folder + "/m.ogf";
    const Bytes content = BuildModel(TwoChildModel());
    WriteBytes(path, content);
    ::chmod(folder.c_str(), 0777);
    ::chmod(path.c_str(), c.mode);
    const std::vector<std::string> args = {"set", path, "--texture", "0=changed"};
    std::vector<std::string> dry = args;
    dry.push_back("--dry-run");

    // The dry run comes first, while the file is untouched, then the real write; both must refuse
    // with the same reason.
    const RunResult tried = Tavrin(dry, c.options);
    const RunResult written = Tavrin(args, c.options);

    EXPECT_EQ(tried.exitCode, 1) << tried.out;
    // The dry run's summary counts the file as failed, with 0 to be written.
    EXPECT_NE(tried.out.find("будет записано: 0, с ошибкой: 1"), std::string::npos) << tried.out;
    EXPECT_NE(tried.err.find(c.inErr), std::string::npos) << tried.err;
    EXPECT_EQ(written.exitCode, 1) << written.out;
    EXPECT_NE(written.err.find(c.inErr), std::string::npos) << written.err;
    // Neither run changed the file or left anything in its folder.
    EXPECT_EQ(ReadBytes(path), content);
    EXPECT_EQ(EntriesOf(folder).size(), 1u);
  }
}

// A dry run is the write's own preparation stopped before the file is replaced. A writable model
// in a folder that allows no new file, with no temporary folder either to keep its old bytes in
// for a write in place, stops every command's dry run as it stops its write, naming the folder.
TEST(TavrinWrite, EveryDryRunMeetsWhatItsWriteWouldMeet) {
  // Every command here runs as another user, which needs root.
  if (::geteuid() != 0) GTEST_SKIP() << "only root can run the tool as another user";
  struct Command {
    const char* name;
    // The arguments for the model `m` in the folder `folder`, with `table` the import's table.
    std::function<std::vector<std::string>(const std::string& m, const std::string& folder,
                                           const std::string& table)>
        args;
  };
  // Each command is paired with a function building its arguments from the model, its folder and
  // the import table.
  const Command commands[] = {
      {"set", [](const std::string& m, const std::string&,
                 const std::string&) { return std::vector<std::string>{"set", m, "--texture", "0=changed"}; }},
      {"retexture",
       [](const std::string&, const std::string& folder, const std::string&) {
         return std::vector<std::string>{"retexture", folder, "--from", "wpn\\ak74", "--to", "wpn\\ak47"};
       }},
      {"--replace-motion-ref",
       [](const std::string& m, const std::string&, const std::string&) {
         return std::vector<std::string>{"set", m, "--replace-motion-ref",
                                         "actors\\stalker_hero=actors\\hero_cs"};
       }},
      {"import", [](const std::string&, const std::string&,
                    const std::string& table) { return std::vector<std::string>{"import", table}; }},
  };
  ModelShape shape = TwoChildModel();
  // The builder's full tail is used, and every command and mode starts from the same bytes.
  shape.tail = ogf_testing::FullTail();
  const Bytes content = BuildModel(shape);
  for (const Command& command : commands) {
    // Each command runs once as a dry run and once as a write, and both must fail the same way.
    for (const bool dryRun : {true, false}) {
      SCOPED_TRACE(std::string(command.name) + (dryRun ? ", dry run" : ", write"));
      ScratchDir dir;
      const std::string folder = dir / "models";
      const std::string path = folder + "/m.ogf";
      WriteBytes(path, content);
      const std::string table = "path,child,texture\r\n" + path + ",0,changed\r\n";
      WriteBytes(dir / "t.csv", Bytes(table.begin(), table.end()));
      std::vector<std::string> args = command.args(path, folder, dir / "t.csv");
      if (dryRun) args.push_back("--dry-run");
      // Runs as another user with the model's folder read-only and the temporary folder locked.
      // Neither a temporary file beside the model nor a copy of the old bytes elsewhere can then
      // be made.
      RunOptions options = AsNobody();
      options.environment = {"TMPDIR=" + LockedFolder(dir / "no-temporary")};
      ::chmod(folder.c_str(), 0555);

      // The folder's write permission is given back right after the run, before any check.
      const RunResult run = Tavrin(args, options);

      ::chmod(folder.c_str(), 0777);
      EXPECT_EQ(run.exitCode, 1) << run.out;
      // ": 0, с ошибкой: 1" matches both summary forms: "будет записано: 0, с ошибкой: 1" for a
      // dry run and "записано: 0, с ошибкой: 1" for a write.
      EXPECT_NE(run.out.find(": 0, с ошибкой: 1"), std::string::npos) << run.out;
      EXPECT_NE(run.err.find(path + ": "), std::string::npos) << run.err;
      EXPECT_NE(run.err.find("папка файла не позволяет создать в ней временный файл"),
                std::string::npos)
          << run.err;
      EXPECT_EQ(ReadBytes(path), content);
      // The folder still holds only the model, and the locked temporary folder holds nothing.
      EXPECT_EQ(EntriesOf(folder), std::vector<std::string>{"m.ogf"});
      EXPECT_EQ(EntriesOf(dir / "no-temporary"), std::vector<std::string>{});
    }
  }
}

}  // namespace
