// tavrin-cli export, import and missing-textures, run as a process on models made by the
// fixture builder.
#include <gtest/gtest.h>

#include <array>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "cli_support/testing/command_line_cases.h"
#include "cli_support/testing/edited_text.h"
#include "cli_support/testing/program_run.h"
#include "cli_support/testing/scratch_files.h"
#include "model_editor/testing/ogf_builder.h"

namespace {

using namespace cli_testing;
using ogf_testing::BuildModel;
using ogf_testing::ChildShape;
using ogf_testing::ModelShape;
using ogf_testing::ModelWithTextures;

constexpr const char* kBom = "\xEF\xBB\xBF";
// Without the columns of the chunks after the meshes, as tables made before them are.
const std::string kHeader =
    "path,child,texture,shader,source_file,build_name,create_name,modif_name,error\r\n";
const std::string kHeaderWithoutError =
    "path,child,texture,shader,source_file,build_name,create_name,modif_name\r\n";
const std::string kExportHeader =
    "path,child,texture,shader,source_file,build_name,create_name,modif_name,userdata,"
    "motion_refs,lod,error\r\n";
// "Лицо" and "Новое" in Windows-1251, as models hold them.
const std::string kLitsoCp1251 = "\xCB\xE8\xF6\xEE";
const std::string kNovoeCp1251 = "\xCD\xEE\xE2\xEE\xE5";

RunResult Tavrin(const std::vector<std::string>& args) {
  return RunProgram(ProgramPath("tavrin-cli"), args);
}

void WriteText(const std::string& path, const std::string& text) {
  WriteBytes(path, Bytes(text.begin(), text.end()));
}

using cli_testing::Edited;

// What the reader says about the broken model of ModelFolder.
const std::string kBadModelLog =
    "Неверный тип сегмента данных в заголовке файла!\r\n"
    "Ожидается - OGF_HEADER, прочитан - OGF_S_DESC.\r\nПозиция чтения 0.";

// Two children, one with a Cyrillic texture, and a description string with a comma.
ModelShape TwoChildModel() {
  ModelShape shape;
  shape.buildName = "builder, the first";
  shape.children = {ChildShape{}, ChildShape{}};
  shape.children[0].texture = "act\\" + kLitsoCp1251;
  shape.children[1].texture = "wpn\\ak74";
  shape.children[1].shader = "models\\weapons";
  return shape;
}

ModelShape ChildlessModel() {
  ModelShape shape;
  shape.children.clear();
  return shape;
}

// Models of every kind in one tree, and the table export writes for it.
struct ModelFolder {
  ScratchDir dir;
  std::string a = dir / "m/a.ogf", empty = dir / "m/empty.ogf", c = dir / "m/sub/c.ogf",
              bad = dir / "m/bad.ogf";
  // As the table at dir/t.csv names them: from its own folder.
  std::string ra = "m/a.ogf", rempty = "m/empty.ogf", rc = "m/sub/c.ogf", rbad = "m/bad.ogf";

  ModelFolder() {
    WriteBytes(a, BuildModel(TwoChildModel()));
    WriteBytes(empty, BuildModel(ChildlessModel()));
    WriteBytes(c, BuildModel());
    WriteBytes(bad, ogf_testing::Chunk(18, Bytes(10, 0)));
  }
  std::string Export() {
    const RunResult run = Tavrin({"export", "-r", dir / "m", "--output", dir / "t.csv"});
    EXPECT_EQ(run.exitCode, 1) << "bad.ogf cannot be read";
    EXPECT_NE(run.err.find(bad + ": Ошибка чтения!"), std::string::npos) << run.err;
    return ReadText(dir / "t.csv");
  }
  std::vector<ino_t> Inodes() const { return {InodeOf(a), InodeOf(empty), InodeOf(c)}; }
};

TEST(TavrinExport, OneRowPerChildWithTheDescriptionOnTheFirstInUtf8) {
  ModelFolder folder;
  const std::string table = folder.Export();
  const std::string description =
      ",src\\model.object,\"builder, the first\",creator,modifier,,,,\r\n";
  const std::string onTheFirstRow = ",,,,,,,,\r\n";
  const std::string plain = ",src\\model.object,builder,creator,modifier,,,,\r\n";
  // The dump's walk: the subfolder's models first, then the folder's own in name order. The
  // reader's messages keep their line breaks, inside quotes.
  EXPECT_EQ(table, std::string(kBom) + kExportHeader + folder.rc +
                       ",0,act\\act_face,models\\model" + plain + folder.ra +
                       ",0,act\\Лицо,models\\model" + description + folder.ra +
                       ",1,wpn\\ak74,models\\weapons" + onTheFirstRow + folder.rbad +
                       ",,,,,,,,,,,\"" + kBadModelLog + "\"\r\n" + folder.rempty + ",,," + plain);
  // Printed, the paths are from the current folder: these models are outside its tree.
  const RunResult printed = Tavrin({"export", folder.a});
  EXPECT_EQ(printed.out.find("\r\n" + folder.a + ",0,"), kExportHeader.size() + 1) << printed.out;
  const RunResult absolute =
      Tavrin({"export", folder.a, "--output", folder.dir / "abs.csv", "--absolute"});
  EXPECT_EQ(absolute.exitCode, 0) << absolute.err;
  EXPECT_NE(ReadText(folder.dir / "abs.csv").find("\r\n" + folder.a + ",0,"), std::string::npos);
}

TEST(TavrinImport, EditedCellsReachTheModelsAndNothingElseChanges) {
  ModelFolder folder;
  std::string table = folder.Export();
  // A Cyrillic texture, a description string changed on the model's first row (where it is
  // written once), and a shader of another model.
  table = Edited(
      table,
      folder.ra +
          ",0,act\\Лицо,models\\model,src\\model.object,\"builder, the first\",creator,modifier",
      folder.ra +
          ",0,act\\Новое,models\\model,src\\model.object,\"builder, the first\",creator,\"me, "
          "myself\"");
  table = Edited(table, folder.rc + ",0,act\\act_face,models\\model,",
                 folder.rc + ",0,act\\act_face,models\\selflight,");
  WriteText(folder.dir / "t.csv", table);
  const ino_t emptyInode = InodeOf(folder.empty);

  const RunResult run = Tavrin({"import", folder.dir / "t.csv"});

  EXPECT_EQ(run.exitCode, 0) << run.err;
  // Each model's line comes after its write, with the outcome; the tests run in the build
  // folder, so the table's paths are found from its own folder.
  EXPECT_EQ(run.out, folder.c +
                         ": shader элемента № 0 models\\model \u2192 models\\selflight: Успешно "
                         "сохранён!\n" +
                         folder.a +
                         ": modif_name modifier \u2192 me, myself, texture элемента № 0 act\\Лицо "
                         "\u2192 act\\Новое: Успешно сохранён!\n" +
                         "моделей: 4; записано: 2, с ошибкой: 0, без изменений: 1, пропущено: 1\n");
  ModelShape a = TwoChildModel();
  a.children[0].texture = "act\\" + kNovoeCp1251;
  a.modifName = "me, myself";
  EXPECT_EQ(ReadBytes(folder.a), BuildModel(a));
  ModelShape c;
  c.children[0].shader = "models\\selflight";
  EXPECT_EQ(ReadBytes(folder.c), BuildModel(c));
  EXPECT_EQ(InodeOf(folder.empty), emptyInode);
  EXPECT_EQ(EntriesOf(folder.dir / "m").size(), 4u) << "no temporary file is left";

  // The table exported now holds the new strings: the Cyrillic texture came back as typed.
  EXPECT_NE(folder.Export().find(folder.ra + ",0,act\\Новое,"), std::string::npos);
}

TEST(TavrinImport, UnchangedExportWritesNothingAndDryRunOnlyTells) {
  ModelFolder folder;
  const std::string table = folder.Export();
  WriteText(folder.dir / "t.csv", table);
  const std::vector<ino_t> inodes = folder.Inodes();

  const RunResult again = Tavrin({"import", folder.dir / "t.csv"});
  EXPECT_EQ(again.exitCode, 0) << again.err;
  EXPECT_EQ(again.out, "моделей: 4; записано: 0, с ошибкой: 0, без изменений: 3, пропущено: 1\n");
  EXPECT_EQ(again.err,
            "строка 5: " + folder.rbad + ": пропущен, выгружен с ошибкой: " + kBadModelLog + "\n");

  WriteText(folder.dir / "edit.csv", Edited(table, "wpn\\ak74,", "wpn\\ak47,"));
  const RunResult dry = Tavrin({"import", "--dry-run", folder.dir / "edit.csv"});
  EXPECT_EQ(dry.exitCode, 0) << dry.err;
  EXPECT_EQ(dry.out, folder.a + ": изменится: texture элемента № 1 wpn\\ak74 \u2192 wpn\\ak47\n" +
                         "моделей: 4; будет записано: 1, с ошибкой: 0, без изменений: 2, пропущено: 1\n");

  EXPECT_EQ(folder.Inodes(), inodes);
  EXPECT_EQ(ReadBytes(folder.a), BuildModel(TwoChildModel()));
}

// Strings the model already holds with control characters are no new text: exported and
// imported unchanged they write nothing, and they keep their bytes when another cell changes.
TEST(TavrinImport, ControlCharactersTheModelHeldAreKept) {
  ScratchDir dir;
  const std::string path = dir / "m.ogf";
  ModelShape shape;
  shape.modifName = "me\tyou";
  shape.children[0].shader = "models\\a\x01";
  WriteBytes(path, BuildModel(shape));
  const RunResult exported = Tavrin({"export", path, "--output", dir / "t.csv"});
  ASSERT_EQ(exported.exitCode, 0) << exported.err;
  const std::string table = ReadText(dir / "t.csv");

  const RunResult same = Tavrin({"import", dir / "t.csv"});
  EXPECT_EQ(same.exitCode, 0) << same.err;
  EXPECT_EQ(same.out, "моделей: 1; записано: 0, с ошибкой: 0, без изменений: 1\n");

  WriteText(dir / "edit.csv", Edited(table, "creator", "someone"));
  const RunResult edited = Tavrin({"import", dir / "edit.csv"});
  EXPECT_EQ(edited.exitCode, 0) << edited.err;
  shape.createName = "someone";
  EXPECT_EQ(ReadBytes(path), BuildModel(shape));
}

TEST(TavrinImport, BadRowsKeepTheirModelUnwrittenAndTheOthersGoOn) {
  struct Case {
    const char* name;
    std::vector<std::string> rows;  // after the model's path
    std::string err;                // after "row 3: <path>: ", before the not-written line
  };
  const std::string desc = ",src\\model.object,builder,creator,modifier";
  const Case cases[] = {
      {"character Windows-1251 lacks",
       {",0,act\\名前,models\\model" + desc},
       "texture of child 0 holds the character \"名\", which Windows-1251 cannot encode"},
      {"control character",
       {",0,\"act\\a\tb\",models\\model" + desc},
       "texture of child 0 holds the control character U+0009, which a game string cannot hold"},
      {"child out of range",
       {",0,act\\act_face,models\\model" + desc, ",2,x,y" + desc},
       "child 2 does not exist; the model has 1 children"},
      {"child that is no index", {",first,x,y" + desc}, "child: 'first' is not a child index"},
      {"texture without a child", {",,x," + desc}, "a texture or shader needs a child"},
      {"conflicting rows",
       {",0,act\\one,models\\model" + desc, ",0,act\\two,models\\model" + desc},
       "texture of child 0: rows 3, 4 give different values"},
      {"conflicting description strings",
       {",0,act\\act_face,models\\model,src\\model.object,builder,creator,me",
        ",0,act\\act_face,models\\model,src\\model.object,builder,creator,you"},
       "modif_name: rows 3, 4 give different values; give it on the model's first row (child 0) "
       "alone, or the same on each of its rows"},
      {"one model under two spellings",
       {",0,act\\one,models\\model" + desc, "@./t.ogf,0,act\\two,models\\model" + desc},
       "texture of child 0: rows 3, 4 give different values"},
      {"a texture with a space at its end",
       {",0,act\\new ,models\\model" + desc},
       "texture of child 0 starts or ends with a space, which no file name of the game does"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchDir dir;
    const std::string good = dir / "good.ogf", target = dir / "t.ogf";
    WriteBytes(good, BuildModel());
    WriteBytes(target, BuildModel());
    std::string table = kHeaderWithoutError + good + ",0,act\\new,models\\model" + desc + "\r\n";
    std::vector<int> lines;
    for (const std::string& row : c.rows) {
      // A row that starts with '@' names the model itself, relative to the table.
      table += (row.starts_with('@') ? row.substr(1) : target + row) + "\r\n";
      lines.push_back(static_cast<int>(lines.size()) + 3);
    }
    WriteText(dir / "t.csv", table);

    // The English wording (--lang en); the Russian one is checked with the languages.
    const RunResult run = Tavrin({"--lang", "en", "import", dir / "t.csv"});

    EXPECT_EQ(run.exitCode, 1);
    const int problemLine = c.rows.size() == 1 ? 3 : 4;
    EXPECT_EQ(run.err, "row " + std::to_string(problemLine) + ": " + target + ": " + c.err + "\n" +
                           (lines.size() == 1 ? "row 3: " : "rows 3, 4: ") + target +
                           ": not written\n");
    EXPECT_EQ(ReadBytes(target), BuildModel());
    EXPECT_EQ(ReadBytes(good), BuildModel(ModelWithTextures({"act\\new"})));
    EXPECT_NE(run.out.find("2 models: 1 written, 1 failed, 0 unchanged"), std::string::npos)
        << run.out;
  }
}

// The same table imported twice changes nothing the second time. Export writes each
// model-wide string once, on the model's first row, so an edit there is the one value; a table
// that repeats it on every row (as tables written before did) is applied where its rows agree
// and refused, with its rows named, where they do not say which value is meant.
TEST(TavrinImport, ATableImportedTwiceChangesNothingTheSecondTime) {
  struct Case {
    const char* name;
    std::array<std::string, 4> cells;  // "modif_name,lod" on the rows of children 0 to 3
    std::string outcome;  // the model's first row as export writes it after, or the refusal
    int refusedRow = 0;   // the row the refusal is reported on; 0: applied
  };
  const std::string lod = "objects\\lod_tree";
  const Case cases[] = {
      {"a name edited on the first row", {"new,", ",", ",", ","}, "creator,new,,,,"},
      {"a LOD reference added on the first row",
       {"modifier," + lod, ",", ",", ","},
       "creator,modifier,,," + lod + ","},
      {"a table that repeats the values, edited on every row",
       {"new,", "new,", "new,", "new,"},
       "creator,new,,,,"},
      {"a table that repeats the values, one row edited",
       {"modifier,", "modifier,", "new,", "modifier,"},
       "modif_name: rows 2, 3, 4, 5 give different values; give it on the model's first row "
       "(child 0) alone, or the same on each of its rows",
       4},
      {"a LOD reference added on a later row only",
       {"modifier,", ",", ",", "," + lod},
       "lod: rows 2, 3, 4, 5 give different values",
       5},
      {"a later row that disagrees with the first",
       {"modifier,", ",", "new,", ","},
       "modif_name: rows 2, 3, 4, 5 give different values",
       3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchDir dir;
    const std::string model = dir / "m.ogf";
    WriteBytes(model, BuildModel(ModelWithTextures({"t0", "t1", "t2", "t3"})));
    std::string table = "path,child,modif_name,lod\r\n";
    for (int i = 0; i < 4; ++i) table += "m.ogf," + std::to_string(i) + "," + c.cells[i] + "\r\n";
    WriteText(dir / "t.csv", table);

    const RunResult first = Tavrin({"--lang", "en", "import", dir / "t.csv"});
    const Bytes afterFirst = ReadBytes(model);
    const RunResult second = Tavrin({"--lang", "en", "import", dir / "t.csv"});

    EXPECT_EQ(ReadBytes(model), afterFirst) << "the second import wrote";
    if (c.refusedRow > 0) {
      EXPECT_EQ(first.exitCode, 1);
      EXPECT_EQ(afterFirst, BuildModel(ModelWithTextures({"t0", "t1", "t2", "t3"})));
      EXPECT_NE(first.err.find("row " + std::to_string(c.refusedRow) + ": " + model + ": " +
                               c.outcome),
                std::string::npos)
          << first.err;
      EXPECT_EQ(second.err, first.err);
      continue;
    }
    EXPECT_EQ(first.exitCode, 0) << first.err;
    EXPECT_NE(first.out.find("1 models: 1 written"), std::string::npos) << first.out;
    EXPECT_EQ(second.exitCode, 0) << second.err;
    EXPECT_EQ(second.out, "1 models: 0 written, 0 failed, 1 unchanged\n");
    const RunResult exported = Tavrin({"export", model});
    EXPECT_NE(exported.out.find(",0,t0,models\\model,src\\model.object,builder," + c.outcome +
                                "\r\n" + model + ",1,t1,models\\model,,,,,,,,\r\n"),
              std::string::npos)
        << exported.out;
  }
}

TEST(TavrinImport, ARowOfAnotherWidthThanTheHeaderIsRefusedWhole) {
  // A spreadsheet that shifted a cell: every field after it would land in the wrong column.
  const std::string desc = ",src\\model.object,builder,creator,modifier";
  const std::pair<const char*, std::string> cases[] = {
      {"a field too many", ",0,act\\x,models\\model,extra" + desc},
      {"a field too few", ",0,act\\x" + desc},
      {"an unquoted comma", ",0,act\\x,y,models\\model" + desc},
  };
  for (const auto& [name, row] : cases) {
    SCOPED_TRACE(name);
    ScratchDir dir;
    WriteBytes(dir / "t.ogf", BuildModel());
    WriteText(dir / "t.csv", kHeaderWithoutError + dir / "t.ogf" + row + "\r\n");
    const RunResult run = Tavrin({"import", dir / "t.csv"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find("строка 2: " + dir / "t.ogf" + ": полей в строке: "), std::string::npos)
        << run.err;
    EXPECT_EQ(ReadBytes(dir / "t.ogf"), BuildModel());
  }
}

TEST(TavrinImport, OnlyThePathAndTheColumnsToChangeInAnySpreadsheetsSpelling) {
  ScratchDir dir;
  const std::string path = dir / "m.ogf";
  WriteBytes(path, BuildModel(TwoChildModel()));
  // A blank before a quoted field is no split; header names in any case, with blanks.
  WriteText(dir / "t.csv", " Path ,Child,MODIF_NAME\r\nm.ogf,1, \"me, myself\"\r\n");
  const RunResult run = Tavrin({"import", dir / "t.csv"});
  EXPECT_EQ(run.exitCode, 0) << run.err;
  ModelShape expected = TwoChildModel();
  expected.modifName = "me, myself";
  EXPECT_EQ(ReadBytes(path), BuildModel(expected));
  EXPECT_EQ(run.out, path + ": modif_name modifier \u2192 me, myself: Успешно сохранён!\n" +
                         "моделей: 1; записано: 1, с ошибкой: 0, без изменений: 0\n");

  // A Russian spreadsheet's "CSV" is Windows-1251: read as such, never as U+FFFD.
  const std::string cp1251 = "path;texture;child\r\nm.ogf;act\\" + kNovoeCp1251 + ";0\r\n";
  WriteText(dir / "t.csv", cp1251);
  const RunResult russian = Tavrin({"import", dir / "t.csv"});
  EXPECT_EQ(russian.exitCode, 0) << russian.err;
  expected.children[0].texture = "act\\" + kNovoeCp1251;
  EXPECT_EQ(ReadBytes(path), BuildModel(expected));
}

TEST(TavrinImport, TableSavedWithSemicolons) {
  ScratchDir dir;
  const std::string path = dir / "m.ogf";
  WriteBytes(path, BuildModel(TwoChildModel()));
  // No byte-order mark, LF line ends, columns in another order, a column of the user's own.
  WriteText(dir / "t.csv",
            "child;path;texture;shader;note;modif_name;create_name;build_name;source_file\n"
            "1;" +
                path +
                ";wpn\\ak74;\"models;weapons\";mine;modifier;creator;builder, the "
                "first;src\\model.object\n");

  const RunResult run = Tavrin({"import", dir / "t.csv"});

  EXPECT_EQ(run.exitCode, 0) << run.err;
  ModelShape expected = TwoChildModel();
  expected.children[1].shader = "models;weapons";
  EXPECT_EQ(ReadBytes(path), BuildModel(expected));
}

// A game folder whose models use textures present under other spellings, and some missing.
struct GameFolder {
  ScratchDir dir;
  std::string one = dir / "gamedata/meshes/one.ogf", two = dir / "gamedata/meshes/sub/two.ogf";

  GameFolder() {
    // "act\Лицо" (its file is spelt in lower case), "WPN/AK74" (its file is wpn\ak74.DDS),
    // "act\gone" used twice by one model and once by another, "trees\Берёза" missing too.
    WriteBytes(one, BuildModel(ModelWithTextures(
                        {"act\\" + kLitsoCp1251, "WPN/AK74", "act\\gone", "act\\gone"})));
    WriteBytes(two,
               BuildModel(ModelWithTextures({"Act\\Gone", "trees\\\xC1\xE5\xF0\xB8\xE7\xE0"})));
    WriteBytes(dir / "gamedata/meshes/broken.ogf", ogf_testing::Chunk(18, Bytes(10, 0)));
    WriteBytes(dir / "gamedata/textures/act/лицо.dds", Bytes{1});
    WriteBytes(dir / "gamedata/textures/wpn/ak74.DDS", Bytes{1});
    WriteBytes(dir / "gamedata/textures/act/gone.thm", Bytes{1});
    WriteBytes(dir / "gamedata/textures/trees/береза.dds", Bytes{1});
  }
};

TEST(TavrinMissingTextures, OneLinePerMissingTextureWithItsModels) {
  GameFolder game;
  const RunResult run = Tavrin({"missing-textures", game.dir / "gamedata"});

  EXPECT_EQ(run.exitCode, 1);
  // "two" is walked first (subfolders first); "Берёза" is not "береза".
  EXPECT_EQ(run.out, "Act\\Gone: " + game.two + ", " + game.one + "\n" +
                         "trees\\Берёза: " + game.two + "\n");
  EXPECT_NE(run.err.find("broken.ogf: Ошибка чтения!"), std::string::npos) << run.err;

  const RunResult json = Tavrin({"missing-textures", "--json", game.dir / "gamedata/"});
  QJsonParseError error{};
  const QJsonArray list =
      QJsonDocument::fromJson(QByteArray::fromStdString(json.out), &error).array();
  ASSERT_EQ(error.error, QJsonParseError::NoError) << json.out;
  ASSERT_EQ(list.size(), 2);
  EXPECT_EQ(list[1].toObject()["texture"].toString(), QString::fromUtf8("trees\\Берёза"));
  const QJsonArray models = list[0].toObject()["models"].toArray();
  ASSERT_EQ(models.size(), 2);
  EXPECT_EQ(models[0].toString().toStdString(), game.two);
  EXPECT_EQ(models[1].toString().toStdString(), game.one);
}

TEST(TavrinMissingTextures, WithoutATexturesFolderEveryTextureIsMissing) {
  GameFolder game;
  std::filesystem::remove_all(game.dir / "gamedata/textures");
  const RunResult run = Tavrin({"missing-textures", game.dir / "gamedata"});
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_NE(run.err.find(game.dir / "gamedata/textures: нет такой папки; все текстуры перечислены как отсутствующие\n"),
            std::string::npos)
      << run.err;
  // Every texture once, sorted ignoring case, spelt as the first model that uses it.
  EXPECT_EQ(run.out, "Act\\Gone: " + game.two + ", " + game.one + "\nact\\Лицо: " + game.one +
                         "\ntrees\\Берёза: " + game.two + "\nWPN/AK74: " + game.one + "\n");
}

TEST(TavrinMissingTextures, NothingMissingExitsZero) {
  GameFolder game;
  std::filesystem::remove(game.dir / "gamedata/meshes/broken.ogf");
  // Another textures folder, with the missing ones present there.
  WriteBytes(game.dir / "other/act/GONE.dds", Bytes{1});
  WriteBytes(game.dir / "other/trees/берёза.dds", Bytes{1});
  WriteBytes(game.dir / "other/act/Лицо.dds", Bytes{1});
  WriteBytes(game.dir / "other/wpn/ak74.dds", Bytes{1});

  const RunResult run =
      Tavrin({"missing-textures", game.dir / "gamedata", "--textures", game.dir / "other/"});

  EXPECT_EQ(run.exitCode, 0) << run.out << run.err;
  EXPECT_EQ(run.out, "");
  const RunResult json = Tavrin(
      {"missing-textures", game.dir / "gamedata", "--json", "--textures", game.dir / "other"});
  EXPECT_EQ(json.exitCode, 0);
  EXPECT_EQ(json.out, "[]\n");
}

// A game folder deep in a mod, past the old limit of 260 characters: every command that
// takes a folder knows it as one, and the walks list their way down through it.
TEST(TavrinFolders, FoldersPastTheOldPathLimitAreWalked) {
  ScratchDir dir;
  std::string deep = dir / "top";
  while (deep.size() < 300) deep += "/gamedata_meshes_actors";
  const std::string model = deep + "/meshes/sub/m.ogf";
  WriteBytes(model, BuildModel(ModelWithTextures({"act\\here", "act\\gone"})));
  WriteBytes(deep + "/textures/act/here.dds", Bytes{1});

  RunResult run = Tavrin({"show", "-r", dir / "top"});
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.out.substr(0, run.out.find('\n')), model);
  run = Tavrin({"export", "--absolute", "-r", deep + "/meshes"});
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_NE(run.out.find(model), std::string::npos) << run.out;
  run = Tavrin({"missing-textures", deep});
  EXPECT_EQ(run.exitCode, 1) << run.err;
  EXPECT_EQ(run.out, "act\\gone: " + model + "\n");
  run = Tavrin({"retexture", deep + "/meshes", "--from", "act\\gone", "--to", "act\\here"});
  EXPECT_EQ(run.exitCode, 0) << run.err;
  run = Tavrin({"dump", deep + "/meshes"});
  EXPECT_EQ(run.exitCode, 0) << run.err;
  const std::string list = ReadText(deep + "/meshes/TexturesDump.txt");
  EXPECT_NE(list.find("here.dds"), std::string::npos) << list;
  EXPECT_EQ(Tavrin({"missing-textures", deep}).out, "");
}

TEST(TavrinCsvCommandLine, MistakesAndHelp) {
  ScratchDir dir;
  WriteBytes(dir / "a.ogf", BuildModel());
  ExpectCommandLineCases(
      "tavrin-cli", {
                        {{"export"}, 2, ""},
                        {{"export", dir / "a.ogf", "--output="}, 2, ""},
                        {{"import"}, 2, ""},
                        {{"import", dir / "t.csv", "--backup"}, 2, ""},
                        {{"missing-textures"}, 2, ""},
                        {{"missing-textures", dir.Path()}, 2, ""},
                        {{"missing-textures", dir / "none"}, 2, ""},
                        {{"export", "--help"}, 0, "Usage: tavrin-cli export"},
                        {{"import", "--help"}, 0, "Usage: tavrin-cli import"},
                        {{"missing-textures", "--help"}, 0, "Usage: tavrin-cli missing-textures"},
                        {{"--help"}, 0, "  missing-textures GAMEDATA"},
                    });
  WriteText(dir / "t.csv", "path,texture,shader\r\n");
  const RunResult run = Tavrin({"import", dir / "t.csv"});
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_EQ(run.err, dir / "t.csv: для столбцов «texture» и «shader» нужен столбец «child»\n");
  EXPECT_EQ(ReadBytes(dir / "a.ogf"), BuildModel());
}

}  // namespace
