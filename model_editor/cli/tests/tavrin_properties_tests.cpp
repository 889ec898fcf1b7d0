// tavrin-cli and the chunks after the meshes: user data, motion references, LOD reference and
// bone names in show, set, export/import and set --replace-motion-ref, run as a process.
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "cli_support/testing/edited_text.h"
#include "cli_support/testing/program_run.h"
#include "cli_support/testing/scratch_files.h"
#include "model_editor/core/OGFProperties.h"
#include "model_editor/core/OGFTailChunks.h"
#include "model_editor/testing/ogf_builder.h"
#include "model_editor/testing/shown_messages.h"

namespace {

using namespace cli_testing;
using namespace ogf_testing;

RunResult Tavrin(const std::vector<std::string>& args) {
  return RunProgram(ProgramPath("tavrin-cli"), args);
}

void WriteText(const std::string& path, const std::string& text) {
  WriteBytes(path, Bytes(text.begin(), text.end()));
}

ModelShape WithTail(const Bytes& tail) {
  ModelShape shape;
  shape.tail = tail;
  return shape;
}

// The model's file up to its tail, and the tail's chunks by id with their whole bytes.
struct SplitFile {
  Bytes head;
  std::vector<std::pair<std::int32_t, Bytes>> chunks;
};

SplitFile Split(const Bytes& file) {
  const std::size_t tailAt = LayoutOf(ModelShape{}).tailAt;
  SplitFile out;
  out.head.assign(file.begin(), file.begin() + static_cast<std::ptrdiff_t>(tailAt));
  const Bytes tail(file.begin() + static_cast<std::ptrdiff_t>(tailAt), file.end());
  std::vector<RTailChunk> chunks;
  EXPECT_TRUE(SplitTailChunks(tail, chunks));
  for (const RTailChunk& c : chunks) {
    out.chunks.push_back(
        {c.Id, Bytes(tail.begin() + static_cast<std::ptrdiff_t>(c.Start - 8),
                     tail.begin() + static_cast<std::ptrdiff_t>(c.Start + c.Size))});
  }
  return out;
}

// Every chunk but those of `ids` keeps its bytes and order, and nothing before the tail moves.
void ExpectOnlyChunksChanged(const Bytes& before, const Bytes& after,
                             std::vector<std::int32_t> ids) {
  SplitFile a = Split(before), b = Split(after);
  EXPECT_EQ(a.head, b.head);
  for (SplitFile* f : {&a, &b}) {
    std::erase_if(f->chunks, [&](const auto& c) {
      return std::find(ids.begin(), ids.end(), c.first) != ids.end();
    });
  }
  EXPECT_EQ(a.chunks, b.chunks);
}

ROgfProperties PropertiesOf(const Bytes& file) {
  const std::size_t tailAt = LayoutOf(ModelShape{}).tailAt;
  const Bytes tail(file.begin() + static_cast<std::ptrdiff_t>(tailAt), file.end());
  ROgfProperties p;
  EXPECT_EQ(ogf_testing::Shown(ReadOgfProperties(tail, p)), "");
  return p;
}

// Bone names with a count that runs past the chunk.
Bytes MalformedTail() { return MalformedTailCases().front().tail; }

TEST(TavrinProperties, ShowPrintsThemAsTextAndJson) {
  ScratchDir dir;
  WriteBytes(dir / "a.ogf", BuildModel(WithTail(FullTail())));
  WriteBytes(dir / "bad.ogf", BuildModel(WithTail(MalformedTail())));

  const RunResult text = Tavrin({"show", dir / "a.ogf"});
  EXPECT_EQ(text.exitCode, 0) << text.err;
  EXPECT_NE(text.out.find("  UserData:\n    ; physics\n    [collide]\n    ignore_static = 1\n"
                          "  MotionRefs: actors\\stalker_animation,actors\\stalker_hero\n"
                          "  LodRef:     objects\\lod_object\n"
                          "  bone[0]: root  Parent \n  bone[1]: spine  Parent root\n"
                          "  bone[2]: head  Parent spine\n"),
            std::string::npos)
      << text.out;

  const RunResult json = Tavrin({"show", "--json", dir / "a.ogf", dir / "bad.ogf"});
  EXPECT_EQ(json.exitCode, 1) << "the second model's chunks cannot be read";
  const QJsonArray array = QJsonDocument::fromJson(QByteArray::fromStdString(json.out)).array();
  ASSERT_EQ(array.size(), 2) << json.out;
  const QJsonObject a = array[0].toObject();
  EXPECT_EQ(a["userdata"].toString().toStdString(), "; physics\r\n[collide]\r\nignore_static = 1");
  EXPECT_EQ(a["motion_refs"].toArray().size(), 2);
  EXPECT_EQ(a["motion_refs"].toArray()[1].toString().toStdString(), "actors\\stalker_hero");
  EXPECT_EQ(a["lod"].toString().toStdString(), "objects\\lod_object");
  EXPECT_EQ(a["bones"].toArray()[2].toObject()["parent"].toString().toStdString(), "spine");
  // A model whose chunks after the meshes cannot be read still shows its strings.
  const QJsonObject bad = array[1].toObject();
  EXPECT_TRUE(bad["ok"].toBool());
  EXPECT_EQ(bad["source_file"].toString().toStdString(), "src\\model.object");
  EXPECT_NE(bad["properties_error"].toString().toStdString().find("OGF_S_MOTION_REFS2"),
            std::string::npos);
  EXPECT_NE(json.err.find(dir / "bad.ogf" + ": Ошибка чтения!"), std::string::npos) << json.err;
}

// Where stdout and stderr meet (a console, `2>&1`), a model's error comes between the models
// shown before and after it, on a line of its own, not in front of everything or after "[".
TEST(TavrinProperties, ShowsAnErrorOnALineOfItsOwnBetweenTheModels) {
  ScratchDir dir;
  const std::string a = dir / "a.ogf", bad = dir / "bad.ogf", last = dir / "c.ogf";
  WriteBytes(a, BuildModel(WithTail(FullTail())));
  WriteBytes(bad, BuildModel(WithTail(MalformedTail())));
  WriteBytes(last, BuildModel(WithTail(FullTail())));
  struct Case {
    const char* options;
    std::string before;  // what comes before the error
    std::string after;   // and after it
  };
  const Case cases[] = {
      {"--json", "[\n{\"file\":\"" + a + "\"", "{\"file\":\"" + bad + "\""},
      {"", "  bone[2]: head  Parent spine\n", bad + "\n  SourceFile:"},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.options);
    const RunResult merged = RunProgram(
        "/bin/sh", {"-c", "\"$0\" show " + std::string(test.options) + " \"$1\" \"$2\" \"$3\" 2>&1",
                    ProgramPath("tavrin-cli"), a, bad, last});
    EXPECT_EQ(merged.exitCode, 1);
    const std::size_t error = merged.out.find(bad + ": Ошибка чтения!\n");
    ASSERT_NE(error, std::string::npos) << merged.out;
    ASSERT_LT(merged.out.find(test.before), error) << merged.out;
    EXPECT_EQ(merged.out[error - 1], '\n') << merged.out;
    EXPECT_NE(merged.out.find(test.after, error), std::string::npos) << merged.out;
  }
}

TEST(TavrinProperties, SetChangesOnlyTheChunksAskedFor) {
  ScratchDir dir;
  const std::string path = dir / "a.ogf";
  const Bytes original = BuildModel(WithTail(FullTail()));
  WriteBytes(path, original);
  // A file written in a Windows editor: a byte-order mark, CR LF, Cyrillic.
  WriteText(dir / "user.txt", "\xEF\xBB\xBF; \xD0\xBC\xD0\xBE\xD0\xB4\r\nmass = 80");

  RunResult run = Tavrin({"set", path, "--userdata", "@" + dir / "user.txt"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  Bytes now = ReadBytes(path);
  ExpectOnlyChunksChanged(original, now, {17});
  EXPECT_EQ(PropertiesOf(now).UserData, "; \xEC\xEE\xE4\r\nmass = 80");

  // A file with bare LFs: stored with the game's CR LF, as import and the window store it.
  WriteText(dir / "lf.txt", "; mod\nmass = 80\n");
  run = Tavrin({"set", path, "--userdata", "@" + dir / "lf.txt"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  now = ReadBytes(path);
  EXPECT_EQ(PropertiesOf(now).UserData, "; mod\r\nmass = 80\r\n");

  Bytes before = now;
  run = Tavrin({"set", path, "--lod", "objects\\lod_new", "--add-motion-ref", "actors\\new",
                "--remove-motion-ref", "ACTORS\\stalker_hero"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  now = ReadBytes(path);
  ExpectOnlyChunksChanged(before, now, {23, 24});
  EXPECT_EQ(PropertiesOf(now).LodReference, "objects\\lod_new");
  EXPECT_EQ(PropertiesOf(now).MotionRefs,
            (std::vector<std::string>{"actors\\stalker_animation", "actors\\new"}));

  // A name the list holds in other letter case is not added again, as it is not removed twice.
  before = now;
  run = Tavrin({"set", path, "--add-motion-ref", "ACTORS\\Stalker_Animation"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(ReadBytes(path), before) << run.out;

  // Emptied values remove their chunks; the rest stays.
  before = now;
  run = Tavrin({"set", path, "--userdata", "", "--motion-refs", "", "--lod", ""});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  now = ReadBytes(path);
  ExpectOnlyChunksChanged(before, now, {17, 23, 24});
  std::vector<std::int32_t> ids;
  for (const auto& [id, bytes] : Split(now).chunks) ids.push_back(id);
  EXPECT_EQ(ids, (std::vector<std::int32_t>{13, 16, 14, 15}));

  // A model with none of them gets them added.
  run = Tavrin({"set", path, "--motion-refs", "a,b", "--userdata", "k = 1"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  ids.clear();
  for (const auto& [id, bytes] : Split(ReadBytes(path)).chunks) ids.push_back(id);
  EXPECT_EQ(ids, (std::vector<std::int32_t>{13, 16, 17, 14, 15, 24}));
}

TEST(TavrinProperties, SetRefusesWithoutTouchingTheFile) {
  ScratchDir dir;
  const std::string good = dir / "a.ogf", bad = dir / "bad.ogf";
  WriteBytes(good, BuildModel(WithTail(FullTail())));
  WriteBytes(bad, BuildModel(WithTail(MalformedTail())));
  const Bytes goodBytes = ReadBytes(good), badBytes = ReadBytes(bad);
  const struct {
    std::vector<std::string> args;
    int exitCode;
    std::string err;
  } cases[] = {
      {{"set", good, "--motion-refs", "a,,b"}, 2, "пустое имя"},
      {{"set", good, "--add-motion-ref", "a,b"}, 2, "запятой"},
      {{"set", good, "--lod", "a\nb"}, 2, "U+000A"},
      {{"set", good, "--add-motion-ref", "actors\\a\x1b"}, 2, "U+001B"},
      {{"set", good, "--lod", "objects\\lod "}, 2, "--lod начинается или кончается пробелом"},
      {{"set", good, "--motion-refs", "actors\\a, actors\\b"}, 2, "пробелом"},
      {{"set", good, "--add-motion-ref", " actors\\a"}, 2, "пробелом"},
      {{"set", good, "--texture", "0=act\\face "}, 2, "--texture начинается или кончается"},
      {{"set", good, "--texture", "0=a", "--texture", "0=b"}, 2, "--texture: элемент № 0 задан дважды"},
      {{"set", good, "--userdata", "@" + dir / "missing.txt"}, 2, "missing.txt"},
      {{"set", good, "--userdata", "\xE2\x82\xAC\xF0\x9F\x98\x80"}, 2, "Windows-1251"},
      {{"set", good, "-r", dir / ".", "--lod", "x"}, 2, "--replace-motion-ref"},
      {{"set", good, "--replace-motion-ref", "a=b", "--lod", "x"}, 2, "--lod несовместим"},
      {{"set", good, "--remove-motion-ref", "actors\\absent"}, 1, "нет ссылки на анимации"},
      {{"set", bad, "--userdata", "x"}, 1, "OGF_S_MOTION_REFS2"},
      {{"set", bad, "--lod", "x"}, 1, "Ошибка чтения!"},
      {{"set", bad, "--add-motion-ref", "x"}, 1, "OGF_S_MOTION_REFS2"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args[2]);
    const RunResult run = Tavrin(c.args);
    EXPECT_EQ(run.exitCode, c.exitCode) << run.err;
    EXPECT_NE(run.err.find(c.err), std::string::npos) << run.err;
    EXPECT_EQ(run.out.find("Успешно"), std::string::npos);
  }
  EXPECT_EQ(ReadBytes(good), goodBytes);
  EXPECT_EQ(ReadBytes(bad), badBytes);
}

TEST(TavrinProperties, ExportAndImportCarryTheNewColumns) {
  ScratchDir dir;
  const std::string path = dir / "m/a.ogf";
  WriteBytes(path, BuildModel(WithTail(FullTail())));
  const Bytes original = ReadBytes(path);
  const RunResult exported = Tavrin({"export", path, "--output", dir / "t.csv"});
  ASSERT_EQ(exported.exitCode, 0) << exported.err;
  const std::string table = ReadText(dir / "t.csv");
  // Multi-line user data in a quoted cell, the references joined by ','.
  const std::string cells =
      ",\"; physics\r\n[collide]\r\nignore_static = 1\","
      "\"actors\\stalker_animation,actors\\stalker_hero\",objects\\lod_object,";
  EXPECT_NE(table.find(cells), std::string::npos) << table;

  // Unchanged, it writes nothing.
  RunResult run = Tavrin({"import", dir / "t.csv"});
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.out, "моделей: 1; записано: 0, с ошибкой: 0, без изменений: 1\n");

  // A spreadsheet that saved the cell's line breaks as LF: the model keeps its CR LF.
  const std::string edited =
      ",\"; physics\n[collide]\nignore_static = 0\","
      "\"actors\\stalker_animation,actors\\hero\",objects\\lod_other,";
  WriteText(dir / "e.csv", Edited(table, cells, edited));
  run = Tavrin({"import", "--dry-run", dir / "e.csv"});
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(ReadBytes(path), original);
  run = Tavrin({"import", dir / "e.csv"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const Bytes now = ReadBytes(path);
  ExpectOnlyChunksChanged(original, now, {17, 23, 24});
  const ROgfProperties p = PropertiesOf(now);
  EXPECT_EQ(p.UserData, "; physics\r\n[collide]\r\nignore_static = 0");
  EXPECT_EQ(p.MotionRefs, (std::vector<std::string>{"actors\\stalker_animation", "actors\\hero"}));
  EXPECT_EQ(p.LodReference, "objects\\lod_other");

  // A table without the columns leaves the values as they are; an empty cell removes one.
  WriteText(dir / "old.csv",
            "path,child,texture,shader,source_file,build_name,create_name,"
            "modif_name\r\n" +
                path +
                ",0,act\\act_face,models\\other,src\\model.object,builder,"
                "creator,modifier\r\n");
  run = Tavrin({"import", dir / "old.csv"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(PropertiesOf(ReadBytes(path)).LodReference, "objects\\lod_other");
  ASSERT_EQ(Tavrin({"export", path, "--output", dir / "now.csv"}).exitCode, 0);
  WriteText(dir / "lod.csv", Edited(ReadText(dir / "now.csv"), ",objects\\lod_other,", ",,"));
  run = Tavrin({"import", dir / "lod.csv"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(PropertiesOf(ReadBytes(path)).LodReference, "");
  EXPECT_EQ(PropertiesOf(ReadBytes(path)).UserData, "; physics\r\n[collide]\r\nignore_static = 0");

  // The path and one of these columns alone are a table: only that value changes.
  const Bytes beforeRefs = ReadBytes(path);
  WriteText(dir / "refs.csv", "Path; Motion_Refs\r\n" + path + ";actors\\only\r\n");
  run = Tavrin({"import", dir / "refs.csv"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  ExpectOnlyChunksChanged(beforeRefs, ReadBytes(path), {24});
  EXPECT_EQ(PropertiesOf(ReadBytes(path)).MotionRefs, std::vector<std::string>{"actors\\only"});
}

// The names after the meshes in a table are checked as set checks them: no control character
// (a tab, a line break inside a reference, ESC) and no space at either end of a name; the
// model is not written and the row is named as a spreadsheet numbers it (a multi-line user
// data cell above makes the text's lines run ahead of the rows).
TEST(TavrinProperties, ImportRefusesTheNamesSetRefuses) {
  const struct {
    const char* column;
    std::string cell;
    std::string err;
  } cases[] = {
      {"motion_refs", "\"actors\\a\tb,actors\\c\"",
       "motion_refs holds the control character U+0009"},
      {"motion_refs", "\"actors\\a\nactors\\b\"",
       "motion_refs holds the control character U+000A"},
      {"lod", "objects\\lod\x1b", "lod holds the control character U+001B"},
      {"motion_refs", "\"actors\\a, actors\\b\"",
       "motion_refs starts or ends with a space, which no file name of the game does"},
      {"lod", "\" objects\\lod\"", "lod starts or ends with a space"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.cell);
    ScratchDir dir;
    const std::string first = dir / "a.ogf", second = dir / "b.ogf";
    WriteBytes(first, BuildModel(WithTail(FullTail())));
    WriteBytes(second, BuildModel(WithTail(FullTail())));
    const Bytes original = ReadBytes(second);
    WriteText(dir / "t.csv", std::string("path,userdata,") + c.column + "\r\n" +
                                 "a.ogf,\"k = 1\r\nl = 2\r\nm = 3\",\r\n" + "b.ogf,," + c.cell +
                                 "\r\n");
    const RunResult run = Tavrin({"--lang", "en", "import", dir / "t.csv"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find("row 3: " + second + ": " + c.err), std::string::npos) << run.err;
    EXPECT_EQ(ReadBytes(second), original);
  }

  // A workbook given for its table is refused at once, the models untouched.
  ScratchDir dir;
  WriteText(dir / "t.xlsx", std::string("PK\x03\x04\x14\0\x06\0", 8) + "[Content_Types].xml");
  const RunResult run = Tavrin({"--lang", "en", "import", dir / "t.xlsx"});
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_EQ(run.err, dir / "t.xlsx" + ": not a CSV table; save it as CSV (UTF-8)\n");
}

TEST(TavrinProperties, ACellThatHoldsTheModelsValueLeavesIt) {
  ScratchDir dir;
  const std::string path = dir / "a.ogf";
  // Lines a hand edit left with LF alone among CR LF: a spreadsheet gives them all alike.
  WriteBytes(path, BuildModel(WithTail(UserDataChunk("; a\r\nb = 1\nc = 2\r\n"))));
  const Bytes original = ReadBytes(path);
  ASSERT_EQ(Tavrin({"export", path, "--output", dir / "t.csv"}).exitCode, 0);
  const std::string table = ReadText(dir / "t.csv");
  const std::string cell = "\"; a\r\nb = 1\nc = 2\r\n\"";
  ASSERT_NE(table.find(cell), std::string::npos) << table;
  for (const std::string& given : {cell, std::string("\"; a\nb = 1\nc = 2\n\""),
                                   std::string("\"; a\r\nb = 1\r\nc = 2\r\n\"")}) {
    SCOPED_TRACE(given);
    WriteText(dir / "e.csv", Edited(table, cell, given));
    const RunResult run = Tavrin({"import", dir / "e.csv"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, "моделей: 1; записано: 0, с ошибкой: 0, без изменений: 1\n");
    EXPECT_EQ(ReadBytes(path), original);
  }
  // A list with empty names (a comma too many) that the table leaves as it is stays too.
  WriteBytes(path, BuildModel(WithTail(MotionRefsChunk("actors\\a,,actors\\b,"))));
  const Bytes commas = ReadBytes(path);
  ASSERT_EQ(Tavrin({"export", path, "--output", dir / "c.csv"}).exitCode, 0);
  const RunResult run = Tavrin({"import", dir / "c.csv"});
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(ReadBytes(path), commas);
  WriteBytes(path, original);

  // Changed text takes the game's CR LF throughout.
  WriteText(dir / "e.csv", Edited(table, cell, "\"; a\nb = 2\nc = 2\n\""));
  ASSERT_EQ(Tavrin({"import", dir / "e.csv"}).exitCode, 0);
  EXPECT_EQ(PropertiesOf(ReadBytes(path)).UserData, "; a\r\nb = 2\r\nc = 2\r\n");
}

// A dry run says what the write would do, refusals included.
TEST(TavrinProperties, ADryRunRefusesWhatTheWriteRefuses) {
  ScratchDir dir;
  const std::string good = dir / "a.ogf", bad = dir / "bad.ogf";
  WriteBytes(good, BuildModel(WithTail(FullTail())));
  WriteBytes(bad, BuildModel(WithTail(MalformedTail())));
  const Bytes goodBytes = ReadBytes(good), badBytes = ReadBytes(bad);
  ASSERT_EQ(Tavrin({"export", good, "--output", dir / "t.csv"}).exitCode, 0);
  // A spreadsheet cell holding a line break in the LOD reference, which its chunk ends at.
  WriteText(dir / "lod.csv",
            Edited(ReadText(dir / "t.csv"), ",objects\\lod_object,", ",\"objects\\lod\nx\","));
  const std::vector<std::string> runs[] = {
      {"set", bad, "--userdata", "x"},
      {"set", bad, "--lod", "x"},
      {"import", dir / "lod.csv"},
  };
  for (const auto& args : runs) {
    SCOPED_TRACE(args.back());
    std::vector<std::string> dry = args;
    dry.push_back("--dry-run");
    const RunResult tried = Tavrin(dry);
    const RunResult written = Tavrin(args);
    EXPECT_EQ(tried.exitCode, 1) << tried.out;
    EXPECT_EQ(written.exitCode, 1) << written.out;
    EXPECT_NE(tried.out.find("будет записано: 0, с ошибкой: 1"), std::string::npos) << tried.out;
    EXPECT_NE(written.out.find("записано: 0, с ошибкой: 1"), std::string::npos) << written.out;
  }
  EXPECT_EQ(ReadBytes(good), goodBytes);
  EXPECT_EQ(ReadBytes(bad), badBytes);
}

// User data a model stores without a final zero, as the game reads it: shown, exported, left
// byte for byte by an edit of another value or an unchanged table, and edited in its form.
TEST(TavrinProperties, UserDataWithoutItsZeroIsReadAndKeepsItsForm) {
  ScratchDir dir;
  const std::string path = dir / "lamp.ogf";
  const Bytes original = BuildModel(WithTail(Concat(
      {Chunk(16, Filled(8, 1)), UserDataChunkWithoutZero("[light]\r\nrange = 4"), LodChunk("l\r\n")})));
  WriteBytes(path, original);

  RunResult run = Tavrin({"show", path});
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_NE(run.out.find("  UserData:\n    [light]\n    range = 4\n"), std::string::npos) << run.out;

  run = Tavrin({"export", path, "--output", dir / "t.csv"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const std::string table = ReadText(dir / "t.csv");
  const std::string cell = ",\"[light]\r\nrange = 4\",";
  EXPECT_NE(table.find(cell), std::string::npos) << table;
  run = Tavrin({"import", dir / "t.csv"});
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.out, "моделей: 1; записано: 0, с ошибкой: 0, без изменений: 1\n");
  EXPECT_EQ(ReadBytes(path), original);

  run = Tavrin({"set", path, "--lod", "l2"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  ExpectOnlyChunksChanged(original, ReadBytes(path), {23});

  const struct {
    std::vector<std::string> args;
    std::string userData;
  } edits[] = {
      {{"set", path, "--userdata", "range = 5"}, "range = 5"},
      {{"import", dir / "e.csv"}, "[light]\r\nrange = 6"},
  };
  WriteText(dir / "e.csv", Edited(table, cell, ",\"[light]\nrange = 6\","));
  for (const auto& edit : edits) {
    SCOPED_TRACE(edit.args[0]);
    const Bytes before = ReadBytes(path);
    run = Tavrin(edit.args);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const Bytes now = ReadBytes(path);
    ExpectOnlyChunksChanged(before, now, {17, 23});
    const auto chunks = Split(now).chunks;
    ASSERT_EQ(chunks.size(), 3u);
    EXPECT_EQ(chunks[1].second, UserDataChunkWithoutZero(edit.userData));
  }
}

// A model whose chunks after the meshes cannot be read is exported with its texture rows and
// the reader's message, so that a table reaches its textures as set does; the empty cells of
// the unread values leave them alone.
TEST(TavrinProperties, ExportKeepsTheRowsOfAModelWhosePropertiesCannotBeRead) {
  ScratchDir dir;
  const std::string path = dir / "bad.ogf";
  const Bytes original = BuildModel(WithTail(MalformedTail()));
  WriteBytes(path, original);
  RunResult run = Tavrin({"export", path, "--output", dir / "t.csv"});
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_NE(run.err.find(path + ": Ошибка чтения!"), std::string::npos) << run.err;
  const std::string table = ReadText(dir / "t.csv");
  const std::string row =
      "\r\nbad.ogf,0,act\\act_face,models\\model,src\\model.object,builder,creator,modifier,,,,\"";
  EXPECT_NE(table.find(row), std::string::npos) << table;
  EXPECT_NE(table.find("OGF_S_MOTION_REFS2"), std::string::npos) << table;

  run = Tavrin({"import", dir / "t.csv"});
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.out, "моделей: 1; записано: 0, с ошибкой: 0, без изменений: 1\n");
  EXPECT_EQ(ReadBytes(path), original);

  WriteText(dir / "e.csv", Edited(table, ",0,act\\act_face,", ",0,act\\act_new,"));
  run = Tavrin({"import", dir / "e.csv"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  ModelShape expected = WithTail(MalformedTail());
  expected.children[0].texture = "act\\act_new";
  EXPECT_EQ(ReadBytes(path), BuildModel(expected));
}

TEST(TavrinProperties, ReplaceMotionRefAcrossATreeKeepsEachModelsForm) {
  ScratchDir dir;
  const std::string with24 = dir / "m/a.ogf", with19 = dir / "m/sub/b.ogf",
                    without = dir / "m/c.ogf", other = dir / "m/d.ogf", both = dir / "m/e.ogf";
  WriteBytes(with24, BuildModel(WithTail(FullTail())));
  WriteBytes(with19, BuildModel(WithTail(PropertyTailCases()[10].tail)));  // "AllWith19"
  WriteBytes(without, BuildModel());
  WriteBytes(other, BuildModel(WithTail(MotionRefs2Chunk({"actors\\zombie"}))));
  // Already holding the new name: the old one goes rather than naming one file twice.
  WriteBytes(both, BuildModel(WithTail(MotionRefs2Chunk(
                       {"actors\\stalker_hero", "actors\\zombie", "Actors\\Hero_CS"}))));
  std::vector<Bytes> before;
  for (const std::string& p : {with24, with19, without, other, both})
    before.push_back(ReadBytes(p));

  RunResult run = Tavrin({"set", "-r", dir / "m", "--replace-motion-ref",
                          "Actors\\Stalker_Hero=actors\\hero_cs", "--dry-run"});
  EXPECT_EQ(run.exitCode, 0) << run.err;
  const std::string change =
      ": изменится: motion_refs actors\\stalker_animation,actors\\stalker_hero \u2192 "
      "actors\\stalker_animation,actors\\hero_cs\n";
  EXPECT_EQ(run.out, with19 + change + with24 + change + both +
                         ": изменится: motion_refs actors\\stalker_hero,actors\\zombie,"
                         "Actors\\Hero_CS \u2192 actors\\zombie,Actors\\Hero_CS\n"
                         "моделей: 5; будет записано: 3, с ошибкой: 0, без изменений: 2\n");
  EXPECT_EQ(ReadBytes(with24), before[0]);
  EXPECT_EQ(ReadBytes(with19), before[1]);

  run = Tavrin(
      {"set", "-r", dir / "m", "--replace-motion-ref", "Actors\\Stalker_Hero=actors\\hero_cs"});
  EXPECT_EQ(run.exitCode, 0) << run.err;
  ExpectOnlyChunksChanged(before[0], ReadBytes(with24), {24});
  ExpectOnlyChunksChanged(before[1], ReadBytes(with19), {19});
  EXPECT_EQ(Split(ReadBytes(with19)).chunks.back().second,
            MotionRefsChunk("actors\\stalker_animation,actors\\hero_cs"));
  EXPECT_EQ(PropertiesOf(ReadBytes(with24)).MotionRefs,
            (std::vector<std::string>{"actors\\stalker_animation", "actors\\hero_cs"}));
  EXPECT_EQ(ReadBytes(without), before[2]);
  EXPECT_EQ(ReadBytes(other), before[3]);
  ExpectOnlyChunksChanged(before[4], ReadBytes(both), {24});
  EXPECT_EQ(PropertiesOf(ReadBytes(both)).MotionRefs,
            (std::vector<std::string>{"actors\\zombie", "Actors\\Hero_CS"}));
}

}  // namespace
