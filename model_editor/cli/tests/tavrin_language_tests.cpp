// tavrin-cli speaks one language per run on each stream: Russian by default (the window's own
// texts about the model, and the tool's frame around them), English with --lang en (all of it,
// the window's texts through the tool's English table).
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <regex>

#include "cli_support/testing/program_run.h"
#include "cli_support/testing/scratch_files.h"
#include "model_editor/testing/ogf_builder.h"

namespace {

using namespace cli_testing;
using ogf_testing::BuildModel;
using ogf_testing::FullTail;
using ogf_testing::MalformedTailCases;
using ogf_testing::ModelShape;
using ogf_testing::ModelWithTextures;

// `text` without the things that are no language: paths, the program's and commands' names,
// options, column names and the system's own error text.
std::string WithoutNames(std::string text, const std::vector<std::string>& names) {
  // Each name is erased wherever it occurs, in the order the list gives. A name that holds another
  // must therefore come first: with "texture" before "--texture", the option would be left as
  // "--".
  for (const std::string& name : names) {
    // The search resumes at `at`, not after it, because the erase moved the following text there.
    // For example, "xxxx" with the name "xx" is found at 0, becomes "xx", is found at 0 again, and
    // ends as "".
    for (std::size_t at = text.find(name); at != std::string::npos; at = text.find(name, at)) {
      text.erase(at, name.size());
    }
  }
  // The text comes back with only the listed names cut out, so the surrounding words keep their
  // spaces and punctuation for the language check.
  return text;
}

// Only two or more ASCII letters in a row count. A lone letter, such as the value "x" given to
// --modif-name, is not taken for an English word.
bool HasLatinWord(const std::string& text) {
  // The pattern is built on each call. Its bracket ranges hold ASCII letters only, so Cyrillic
  // bytes never match.
  return std::regex_search(text, std::regex("[A-Za-z]{2,}"));
}

// An English stream may still hold "→" (bytes E2 86 92), which has neither lead byte, so the arrow
// in the change lines is not taken for Russian.
bool HasCyrillic(const std::string& text) {
  // Every Cyrillic letter in UTF-8 starts with the byte D0 or D1.
  return text.find('\xD0') != std::string::npos || text.find('\xD1') != std::string::npos;
}

// Chunk names such as OGF_S_MOTION_REFS2 appear in the reader's messages as identifiers. The match
// runs through capitals, digits and underscores, so the whole name goes at once rather than
// leaving "OGF" or "S" behind.
std::string WithoutChunkNames(const std::string& text) {
  return std::regex_replace(text, std::regex("OGF_[A-Z0-9_]+"), "");
}

// A file in the model's folder, for a command that reads one more.
std::string Beside(const std::string& model, const std::string& name) {
  // Everything up to and including the last '/' is kept. For example, "/tmp/d/m.ogf" with "t.csv"
  // gives "/tmp/d/t.csv". Without a '/', rfind gives npos, and npos + 1 wraps to 0, so only the
  // name is returned.
  return model.substr(0, model.rfind('/') + 1) + name;
}

void WriteText(const std::string& path, const std::string& text) {
  // The string's bytes go to the file unchanged, so the "\r\n" and quoted line breaks of a table
  // reach it as written.
  WriteBytes(path, Bytes(text.begin(), text.end()));
}

// One tavrin-cli run, checked twice: once in the default Russian and once with --lang en.
struct Scene {
  // Used only to label the trace of a failing case.
  const char* name;
  // The command line; it may write the table or text file it names beside the model.
  std::vector<std::string> (*args)(const std::string& model);
  // Written to m.ogf in a fresh scratch folder before `args` is called, so a command line that
  // writes a table can already name the model's path in it.
  Bytes model;
  // Passed to RunProgram as is. The write-failure scene uses it to cap the size of files the
  // program may write.
  RunOptions options;
  // In these scenes, 0 is a success, 1 is a model that failed, and 2 is a refused command line,
  // which prints nothing on stdout.
  int exitCode;
  // What each language must say (on stderr, then on stdout), to show the case is reached.
  const char* russianErr;
  // An empty expectation is found at position 0 of any stream, so for that stream the scene checks
  // only the language.
  const char* russianOut;
  const char* englishErr;
  const char* englishOut;
  // Words in the Russian run that are no language: options, columns, values, chunks.
  std::vector<std::string> names;
};

// Each scene runs in both languages. The Russian stream must have no Latin word once names are
// stripped, and the English one no Cyrillic at all.
TEST(TavrinLanguage, EachStreamSpeaksTheRunsLanguageOnly) {
  const Bytes good = BuildModel(ModelWithTextures({"wpn\\ak74"}));
  // Four bytes of junk. The reader asks for an 8-byte chunk header and finds 4 left, which is the
  // "8 of 4" in the expected message.
  const Bytes broken = {'j', 'u', 'n', 'k'};
  ModelShape withProperties;
  withProperties.tail = FullTail();
  const Bytes properties = BuildModel(withProperties);
  ModelShape withBadProperties;
  withBadProperties.tail = MalformedTailCases().front().tail;  // a name without its zero
  const Bytes badProperties = BuildModel(withBadProperties);
  const Scene scenes[] = {
      {"a model that cannot be read",
       [](const std::string& m) {
         // The option matters little: reading the model fails first, so the run ends with 1 and a
         // summary of one failed model.
         return std::vector<std::string>{"set", m, "--modif-name", "x"};
       },
       broken,
       {},
       1,
       "Ошибка чтения!\nОшибка чтения сегмента данных:\nПопытка прочитать 8 байт из оставшихся 4!",
       "моделей: 1; записано: 0, с ошибкой: 1, без изменений: 0\n",
       "Read error!\nChunk read error:\nAn attempt to read 8 bytes of the 4 left!",
       "1 models: 0 written, 1 failed, 0 unchanged\n",
       {}},
      {"a write that fails (a full disk)",
       [](const std::string& m) {
         // With files capped at 64 bytes, saving the model fails. The system's own text, "File too
         // large", is among the names stripped from the Russian stream.
         return std::vector<std::string>{"set", m, "--texture", "0=changed"};
       },
       good,
       UnderFileSizeLimit(64),
       1,
       "не записан: Ошибка записи!\nОшибка сохранения файла:",
       "моделей: 1; записано: 0, с ошибкой: 1, без изменений: 0\n",
       "not written: Write error!\nCannot save the file:",
       "1 models: 0 written, 1 failed, 0 unchanged\n",
       {}},
      {"a usage error",
       [](const std::string& m) {
         // Child 5 of a model with one child is refused as a usage error (2), followed by the help
         // hint and nothing on stdout.
         return std::vector<std::string>{"set", m, "--texture", "5=x"};
       },
       good,
       {},
       2,
       "элемента № 5 нет; в модели элементов: 1\nСправка: «tavrin-cli set --help».",
       "",
       "child 5 does not exist; the model has 1 children\nTry 'tavrin-cli set --help'.",
       "",
       {}},
      {"a model written, with its summary",
       [](const std::string& m) {
         // The stdout line holds the column name "texture" and the values "wpn\ak74" and
         // "changed"; these are stripped as names before the Latin check.
         return std::vector<std::string>{"set", m, "--texture", "0=changed"};
       },
       good,
       {},
       0,
       "",
       "texture элемента № 0 wpn\\ak74 → changed: Успешно сохранён!\n"
       "моделей: 1; записано: 1, с ошибкой: 0, без изменений: 0\n",
       "",
       "texture of child 0 wpn\\ak74 → changed: Saved successfully!\n"
       "1 models: 1 written, 0 failed, 0 unchanged\n",
       {}},
      {"a dry run",
       [](const std::string& m) {
         // A dry run counts the model under "will be written" but leaves the file as it was.
         return std::vector<std::string>{"set", m, "--texture", "0=changed", "--dry-run"};
       },
       good,
       {},
       0,
       "",
       "изменится: texture элемента № 0 wpn\\ak74 → changed\n"
       "моделей: 1; будет записано: 1, с ошибкой: 0, без изменений: 0\n",
       "",
       "would change texture of child 0 wpn\\ak74 → changed\n"
       "1 models: 1 would be written, 0 failed, 0 unchanged\n",
       {}},
      // User data, motion references and LOD reference.
      {"a motion reference to remove that the model lacks",
       [](const std::string& m) {
         // A missing reference fails the model (exit 1) instead of refusing the command line.
         return std::vector<std::string>{"set", m, "--remove-motion-ref", "actors\\absent"};
       },
       properties,
       {},
       1,
       ": в модели нет ссылки на анимации «actors\\absent»\n",
       "моделей: 1; записано: 0, с ошибкой: 1, без изменений: 0\n",
       ": the model has no motion reference 'actors\\absent'\n",
       "1 models: 0 written, 1 failed, 0 unchanged\n",
       {"actors\\absent"}},
      {"user data for a model whose chunks cannot be read",
       [](const std::string& m) {
         // The user data is not written because the tail before it cannot be read. The reader's
         // message names the chunk and the offset where the unterminated string starts.
         return std::vector<std::string>{"set", m, "--userdata", "x"};
       },
       badProperties,
       {},
       1,
       ": Ошибка чтения!\nНеверное содержимое сегмента данных OGF_S_MOTION_REFS2!\n"
       "Строка без завершающего нуля, смещение в сегменте 12.\n",
       "моделей: 1; записано: 0, с ошибкой: 1, без изменений: 0\n",
       ": Read error!\nWrong contents of the chunk OGF_S_MOTION_REFS2!\n"
       "A string without its closing zero at offset 12 in the chunk.\n",
       "1 models: 0 written, 1 failed, 0 unchanged\n",
       {"userdata", "OGF_S_MOTION_REFS2"}},
      {"a motion reference replaced, in a dry run",
       [](const std::string& m) {
         // The old name matches the model's "actors\stalker_hero" in spite of its letter case.
         return std::vector<std::string>{"set", m, "--replace-motion-ref",
                                         "Actors\\Stalker_Hero=actors\\hero_cs", "--dry-run"};
       },
       properties,
       {},
       0,
       "",
       ": изменится: motion_refs actors\\stalker_animation,actors\\stalker_hero → "
       "actors\\stalker_animation,actors\\hero_cs\n"
       "моделей: 1; будет записано: 1, с ошибкой: 0, без изменений: 0\n",
       "",
       ": would change motion_refs actors\\stalker_animation,actors\\stalker_hero → "
       "actors\\stalker_animation,actors\\hero_cs\n"
       "1 models: 1 would be written, 0 failed, 0 unchanged\n",
       {"motion_refs", "actors\\stalker_animation", "actors\\stalker_hero", "actors\\hero_cs"}},
      {"an imported LOD reference with a line break",
       [](const std::string& m) {
         // The lambda writes the table before returning the command. The quoted cell holds a real
         // line break, and the model's row is row 2 after the header.
         WriteText(Beside(m, "t.csv"), "path,lod\r\n" + m + ",\"a\nb\"\r\n");
         return std::vector<std::string>{"import", Beside(m, "t.csv")};
       },
       properties,
       {},
       1,
       ": lod содержит управляющий символ U+000A",
       "моделей: 1; записано: 0, с ошибкой: 1, без изменений: 0\n",
       ": lod holds the control character U+000A, which a game string cannot hold\nrow 2: ",
       "1 models: 0 written, 1 failed, 0 unchanged\n",
       {"objects\\lod_object", "lod"}},
      {"an imported list of motion references with an empty name",
       [](const std::string& m) {
         // The quotes keep "a,,b" as one cell, so the empty name lies between the commas inside
         // it.
         WriteText(Beside(m, "t.csv"), "path,motion_refs\r\n" + m + ",\"a,,b\"\r\n");
         return std::vector<std::string>{"import", Beside(m, "t.csv")};
       },
       properties,
       {},
       1,
       ": motion_refs: пустое имя между запятыми\nстрока 2: ",
       "моделей: 1; записано: 0, с ошибкой: 1, без изменений: 0\n",
       ": motion_refs: an empty name between commas\nrow 2: ",
       "1 models: 0 written, 1 failed, 0 unchanged\n",
       {"motion_refs"}},
  };
  // Each language gets its own scratch folder and fresh model, so a write by one run never reaches
  // the next.
  for (const Scene& scene : scenes) {
    for (const bool english : {false, true}) {
      SCOPED_TRACE(std::string(scene.name) + (english ? ", --lang en" : ", the default"));
      ScratchDir dir;
      const std::string model = dir / "m.ogf";
      WriteBytes(model, scene.model);
      std::vector<std::string> args = scene.args(model);
      // The language option goes in front of the command, since after the command it is taken as
      // one of the command's options.
      if (english) args.insert(args.begin(), {"--lang", "en"});

      const RunResult run = RunProgram(ProgramPath("tavrin-cli"), args, scene.options);

      EXPECT_EQ(run.exitCode, scene.exitCode) << run.err;
      // The expectations are fragments, so each is looked for anywhere in the stream.
      EXPECT_NE(run.err.find(english ? scene.englishErr : scene.russianErr), std::string::npos)
          << run.err;
      EXPECT_NE(run.out.find(english ? scene.englishOut : scene.russianOut), std::string::npos)
          << run.out;
      for (const std::string* stream : {&run.out, &run.err}) {
        if (english) {
          EXPECT_FALSE(HasCyrillic(*stream)) << *stream;
        } else {
          // The table and text paths beside the model are stripped even in scenes that write
          // neither; they are simply not found there.
          std::vector<std::string> names = {Beside(model, "t.csv"), Beside(model, "u.txt")};
          names.insert(names.end(), scene.names.begin(), scene.names.end());
          // "--texture" stays ahead of "texture" for the erase order that WithoutNames needs.
          names.insert(names.end(), {model, "tavrin-cli set", "--help", "--texture", "texture",
                                     "wpn\\ak74", "changed", "File too large"});
          const std::string said = WithoutNames(*stream, names);
          EXPECT_FALSE(HasLatinWord(said)) << said;
        }
      }
    }
  }
}

// The usage errors of set's user data, motion reference and LOD options, in each language,
// followed by the hint to the command's help.
TEST(TavrinLanguage, SetsPropertyOptionsAreRefusedInTheRunsLanguage) {
  ScratchDir dir;
  const std::string model = dir / "m.ogf";
  WriteBytes(model, BuildModel(ModelWithTextures({"wpn\\ak74"})));
  // The text between 'a' and 'b' holds a zero byte, which --userdata must refuse when read from
  // the file.
  WriteBytes(dir / "u.txt", Bytes{'a', 0, 'b'});
  const struct {
    std::vector<std::string> options;
    const char* russian;
    const char* english;
  } cases[] = {
      {{"--motion-refs", "a,,b"},
       "--motion-refs: пустое имя между запятыми",
       "--motion-refs: an empty name between commas"},
      {{"--add-motion-ref", "a,b"},
       "--add-motion-ref: в имени не может быть запятой",
       "--add-motion-ref: a name holds no ','"},
      {{"--remove-motion-ref", ""},
       "--remove-motion-ref: нужно имя",
       "--remove-motion-ref needs a name"},
      {{"--userdata", "@" + dir / "u.txt"},
       "--userdata содержит нулевой байт",
       "--userdata holds a zero byte"},
      {{"-r", dir.Path(), "--lod", "x"},
       "-r задаётся только с --replace-motion-ref",
       "-r goes with --replace-motion-ref"},
      {{"--replace-motion-ref", "a=b", "--lod", "x"},
       "--lod несовместим с --replace-motion-ref",
       "--lod does not go with --replace-motion-ref"},
      {{"--replace-motion-ref", "x"},
       "--replace-motion-ref: нужно СТАРОЕ=НОВОЕ, задано «x»",
       "--replace-motion-ref wants OLD=NEW, got 'x'"},
      {{"--replace-motion-ref", "a,b=c"},
       "--replace-motion-ref: в имени не может быть запятой",
       "--replace-motion-ref: a name holds no ','"},
  };
  // Every case runs in both languages against the same model. A refusal never writes it, so its
  // bytes stay shared between runs.
  for (const auto& c : cases) {
    for (const bool english : {false, true}) {
      SCOPED_TRACE(c.options.front() + (english ? ", --lang en" : ", the default"));
      std::vector<std::string> args{"set", model};
      args.insert(args.end(), c.options.begin(), c.options.end());
      if (english) args.insert(args.begin(), {"--lang", "en"});

      const RunResult run = RunProgram(ProgramPath("tavrin-cli"), args);

      EXPECT_EQ(run.exitCode, 2) << run.err;
      EXPECT_EQ(run.out, "");
      // The whole of stderr is compared: the command's prefix, the message, then the help hint in
      // the run's language.
      EXPECT_EQ(run.err, std::string("tavrin-cli set: ") + (english ? c.english : c.russian) +
                             (english ? "\nTry 'tavrin-cli set --help'.\n"
                                      : "\nСправка: «tavrin-cli set --help».\n"));
    }
  }
}

// A model whose chunks after the meshes cannot be read: the reader's messages on stderr, in
// show's JSON (lines ended by "\n" alone) and in export's error column are in the run's
// language, for every message the reader has.
TEST(TavrinLanguage, TheChunksAfterTheMeshesAreReportedInTheRunsLanguage) {
  // Each malformed tail is run through both show --json and export. Both runs must end with 1
  // while still producing their output.
  for (const auto& c : MalformedTailCases()) {
    for (const bool english : {false, true}) {
      SCOPED_TRACE(std::string(c.name) + (english ? ", --lang en" : ", the default"));
      ScratchDir dir;
      const std::string model = dir / "m.ogf";
      ModelShape shape;
      shape.tail = c.tail;
      WriteBytes(model, BuildModel(shape));
      const std::vector<std::string> language =
          english ? std::vector<std::string>{"--lang", "en"} : std::vector<std::string>{};
      // The language options are copied into both command lines before the command itself.
      std::vector<std::string> show = language, exported = language;
      show.insert(show.end(), {"show", "--json", model});
      exported.insert(exported.end(), {"export", model});

      const RunResult shown = RunProgram(ProgramPath("tavrin-cli"), show);
      const RunResult table = RunProgram(ProgramPath("tavrin-cli"), exported);

      EXPECT_EQ(shown.exitCode, 1);
      EXPECT_EQ(table.exitCode, 1);
      const QJsonArray array =
          QJsonDocument::fromJson(QByteArray::fromStdString(shown.out)).array();
      // One model was given, so the JSON array holds exactly one object.
      ASSERT_EQ(array.size(), 1) << shown.out;
      const std::string error = array[0].toObject()["properties_error"].toString().toStdString();
      EXPECT_NE(error.find(c.chunk), std::string::npos) << error;
      EXPECT_NE(error.find('\n'), std::string::npos) << error;
      EXPECT_EQ(error.find('\r'), std::string::npos) << error;
      EXPECT_NE(shown.err.find(model + (english ? ": Read error!\n" : ": Ошибка чтения!\n")),
                std::string::npos)
          << shown.err;
      // The JSON error, both stderr streams and the exported table are all checked. In Russian,
      // the table's text is checked only for its Russian message below.
      for (const std::string* said : {&error, &shown.err, &table.err, &table.out}) {
        if (english) {
          EXPECT_FALSE(HasCyrillic(*said)) << *said;
        } else if (said != &table.out) {  // the table's header and values are no language
          EXPECT_FALSE(HasLatinWord(WithoutChunkNames(WithoutNames(*said, {model})))) << *said;
        }
      }
      if (!english) {
        // The error column must carry the reader's Russian words, so it follows the run's language
        // too.
        EXPECT_NE(table.out.find("сегмента данных"), std::string::npos) << table.out;
      }
    }
  }
}

// The texture list's lines are the window's; "Error:" before a failed model follows the run.
TEST(TavrinLanguage, TheTextureListSpeaksTheRunsLanguage) {
  for (const bool english : {false, true}) {
    SCOPED_TRACE(english ? "--lang en" : "the default");
    ScratchDir dir;
    // A folder with one readable and one unreadable model, so the list counts two found, one read
    // and one error.
    WriteBytes(dir / "m/good.ogf", BuildModel(ModelWithTextures({"wpn\\ak74"})));
    WriteBytes(dir / "m/bad.ogf", Bytes{'j', 'u', 'n', 'k'});
    std::vector<std::string> args{"dump", dir / "m"};
    if (english) args.insert(args.begin(), {"--lang", "en"});

    const RunResult run = RunProgram(ProgramPath("tavrin-cli"), args);

    // One model failing is enough for the exit status 1.
    EXPECT_EQ(run.exitCode, 1);
    const std::string bad = dir / "m/bad.ogf";
    EXPECT_NE(run.err.find(english ? "Error: file \"" + bad + "\"\nChunk read error:\n"
                                   : "Ошибка: Файл - \"" + bad + "\"\nОшибка чтения сегмента"),
              std::string::npos)
        << run.err;
    // The Russian labels are padded to their own width, so both languages keep their numbers in
    // one column.
    EXPECT_NE(run.err.find(english ? "   Found:  2\n   Read:   1\n   Errors: 1\n"
                                   : "   Найдено:   2\n   Прочитано: 1\n   Ошибок:    1\n"),
              std::string::npos)
        << run.err;
    if (english) {
      EXPECT_FALSE(HasCyrillic(run.err)) << run.err;
    } else {
      EXPECT_FALSE(HasLatinWord(WithoutNames(run.err, {bad}))) << run.err;
    }
  }
}

// The language is taken only from an option before the command name, in either the "--lang en" or
// the "--lang=en" form.
TEST(TavrinLanguage, TheLanguageIsChosenBeforeTheCommandOnly) {
  const RunResult unknown = RunProgram(ProgramPath("tavrin-cli"), {"--lang", "de", "show", "x"});
  EXPECT_EQ(unknown.exitCode, 2);
  // An unknown language value is refused with exit 2, and the message is checked in English words.
  EXPECT_NE(unknown.err.find("--lang takes 'ru' or 'en', got 'de'"), std::string::npos)
      << unknown.err;

  // --lang as the last argument has no value, which is also a usage error.
  const RunResult missing = RunProgram(ProgramPath("tavrin-cli"), {"--lang"});
  EXPECT_EQ(missing.exitCode, 2);
  EXPECT_NE(missing.err.find("'--lang' needs a value"), std::string::npos) << missing.err;

  // After the command it is one of the command's options, which it does not know.
  const RunResult late = RunProgram(ProgramPath("tavrin-cli"), {"show", "--lang", "en", "x"});
  EXPECT_EQ(late.exitCode, 2);
  // Placed after the command, --lang reaches the command as an unknown option and is refused in
  // the default Russian.
  EXPECT_NE(late.err.find("неизвестный параметр «--lang»"), std::string::npos) << late.err;

  const RunResult equals = RunProgram(ProgramPath("tavrin-cli"), {"--lang=en", "nope"});
  EXPECT_EQ(equals.exitCode, 2);
  // With --lang=en, the unknown command "nope" is refused entirely in English, and stderr is
  // compared exactly.
  EXPECT_EQ(equals.err, "tavrin-cli: unknown command 'nope'\nTry 'tavrin-cli --help'.\n");
  const RunResult russian = RunProgram(ProgramPath("tavrin-cli"), {"--lang=ru", "nope"});
  // With --lang=ru, the same refusal is compared exactly in Russian.
  EXPECT_EQ(russian.err, "tavrin-cli: неизвестная команда «nope»\nСправка: «tavrin-cli --help».\n");
}

}  // namespace
