// tavrin-cli speaks one language per run on each stream: Russian by default (the window's own
// texts about the model, and the tool's frame around them), English with --lang en (all of it,
// the window's texts through the tool's English table).
#include <gtest/gtest.h>

#include <regex>

#include "cli_support/testing/program_run.h"
#include "cli_support/testing/scratch_files.h"
#include "model_editor/testing/ogf_builder.h"

namespace {

using namespace cli_testing;
using ogf_testing::BuildModel;
using ogf_testing::ModelWithTextures;

// `text` without the things that are no language: paths, the program's and commands' names,
// options, column names and the system's own error text.
std::string WithoutNames(std::string text, const std::vector<std::string>& names) {
  for (const std::string& name : names) {
    for (std::size_t at = text.find(name); at != std::string::npos; at = text.find(name, at)) {
      text.erase(at, name.size());
    }
  }
  return text;
}

bool HasLatinWord(const std::string& text) {
  return std::regex_search(text, std::regex("[A-Za-z]{2,}"));
}

bool HasCyrillic(const std::string& text) {
  // Every Cyrillic letter in UTF-8 starts with the byte D0 or D1.
  return text.find('\xD0') != std::string::npos || text.find('\xD1') != std::string::npos;
}

struct Scene {
  const char* name;
  std::vector<std::string> (*args)(const std::string& model);
  Bytes model;
  RunOptions options;
  int exitCode;
  // What each language must say (on stderr, then on stdout), to show the case is reached.
  const char* russianErr;
  const char* russianOut;
  const char* englishErr;
  const char* englishOut;
};

TEST(TavrinLanguage, EachStreamSpeaksTheRunsLanguageOnly) {
  const Bytes good = BuildModel(ModelWithTextures({"wpn\\ak74"}));
  const Bytes broken = {'j', 'u', 'n', 'k'};
  const Scene scenes[] = {
      {"a model that cannot be read",
       [](const std::string& m) {
         return std::vector<std::string>{"set", m, "--modif-name", "x"};
       },
       broken,
       {},
       1,
       "Ошибка чтения!\nОшибка чтения сегмента данных:\nПопытка прочитать 8 байт из оставшихся 4!",
       "моделей: 1; записано: 0, с ошибкой: 1, без изменений: 0\n",
       "Read error!\nChunk read error:\nAn attempt to read 8 bytes of the 4 left!",
       "1 models: 0 written, 1 failed, 0 unchanged\n"},
      {"a write that fails (a full disk)",
       [](const std::string& m) {
         return std::vector<std::string>{"set", m, "--texture", "0=changed"};
       },
       good, UnderFileSizeLimit(64), 1, "не записан: Ошибка записи!\nОшибка сохранения файла:",
       "моделей: 1; записано: 0, с ошибкой: 1, без изменений: 0\n",
       "not written: Write error!\nCannot save the file:",
       "1 models: 0 written, 1 failed, 0 unchanged\n"},
      {"a usage error",
       [](const std::string& m) {
         return std::vector<std::string>{"set", m, "--texture", "5=x"};
       },
       good,
       {},
       2,
       "элемента № 5 нет; в модели элементов: 1\nСправка: «tavrin-cli set --help».",
       "",
       "child 5 does not exist; the model has 1 children\nTry 'tavrin-cli set --help'.",
       ""},
      {"a model written, with its summary",
       [](const std::string& m) {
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
       "1 models: 1 written, 0 failed, 0 unchanged\n"},
      {"a dry run",
       [](const std::string& m) {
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
       "1 models: 1 would be written, 0 failed, 0 unchanged\n"},
  };
  for (const Scene& scene : scenes) {
    for (const bool english : {false, true}) {
      SCOPED_TRACE(std::string(scene.name) + (english ? ", --lang en" : ", the default"));
      ScratchDir dir;
      const std::string model = dir / "m.ogf";
      WriteBytes(model, scene.model);
      std::vector<std::string> args = scene.args(model);
      if (english) args.insert(args.begin(), {"--lang", "en"});

      const RunResult run = RunProgram(ProgramPath("tavrin-cli"), args, scene.options);

      EXPECT_EQ(run.exitCode, scene.exitCode) << run.err;
      EXPECT_NE(run.err.find(english ? scene.englishErr : scene.russianErr), std::string::npos)
          << run.err;
      EXPECT_NE(run.out.find(english ? scene.englishOut : scene.russianOut), std::string::npos)
          << run.out;
      for (const std::string* stream : {&run.out, &run.err}) {
        if (english) {
          EXPECT_FALSE(HasCyrillic(*stream)) << *stream;
        } else {
          const std::string said =
              WithoutNames(*stream, {model, "tavrin-cli set", "--help", "--texture", "texture",
                                     "wpn\\ak74", "changed", "File too large"});
          EXPECT_FALSE(HasLatinWord(said)) << said;
        }
      }
    }
  }
}

// The texture list's lines are the window's; "Error:" before a failed model follows the run.
TEST(TavrinLanguage, TheTextureListSpeaksTheRunsLanguage) {
  for (const bool english : {false, true}) {
    SCOPED_TRACE(english ? "--lang en" : "the default");
    ScratchDir dir;
    WriteBytes(dir / "m/good.ogf", BuildModel(ModelWithTextures({"wpn\\ak74"})));
    WriteBytes(dir / "m/bad.ogf", Bytes{'j', 'u', 'n', 'k'});
    std::vector<std::string> args{"dump", dir / "m"};
    if (english) args.insert(args.begin(), {"--lang", "en"});

    const RunResult run = RunProgram(ProgramPath("tavrin-cli"), args);

    EXPECT_EQ(run.exitCode, 1);
    const std::string bad = dir / "m/bad.ogf";
    EXPECT_NE(run.err.find(english ? "Error: file \"" + bad + "\"\nChunk read error:\n"
                                   : "Ошибка: Файл - \"" + bad + "\"\nОшибка чтения сегмента"),
              std::string::npos)
        << run.err;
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

TEST(TavrinLanguage, TheLanguageIsChosenBeforeTheCommandOnly) {
  const RunResult unknown = RunProgram(ProgramPath("tavrin-cli"), {"--lang", "de", "show", "x"});
  EXPECT_EQ(unknown.exitCode, 2);
  EXPECT_NE(unknown.err.find("--lang takes 'ru' or 'en', got 'de'"), std::string::npos)
      << unknown.err;

  const RunResult missing = RunProgram(ProgramPath("tavrin-cli"), {"--lang"});
  EXPECT_EQ(missing.exitCode, 2);
  EXPECT_NE(missing.err.find("'--lang' needs a value"), std::string::npos) << missing.err;

  // After the command it is one of the command's options, which it does not know.
  const RunResult late = RunProgram(ProgramPath("tavrin-cli"), {"show", "--lang", "en", "x"});
  EXPECT_EQ(late.exitCode, 2);
  EXPECT_NE(late.err.find("неизвестный параметр «--lang»"), std::string::npos) << late.err;

  const RunResult equals = RunProgram(ProgramPath("tavrin-cli"), {"--lang=en", "nope"});
  EXPECT_EQ(equals.exitCode, 2);
  EXPECT_EQ(equals.err, "tavrin-cli: unknown command 'nope'\nTry 'tavrin-cli --help'.\n");
  const RunResult russian = RunProgram(ProgramPath("tavrin-cli"), {"--lang=ru", "nope"});
  EXPECT_EQ(russian.err, "tavrin-cli: неизвестная команда «nope»\nСправка: «tavrin-cli --help».\n");
}

}  // namespace
