// User data as the game's settings reader takes it: what stops it, with its line, and what it
// takes quietly (no false alarms).
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "UserDataCheck.h"

namespace {

// One case: a user-data text and the English messages the check must give for it, with its name
// used as the test's name by the instantiation below.
struct UserDataCase {
  std::string name;
  std::string text;
  // An empty list means the reader takes the text without a word; order matters because the whole
  // vector is compared.
  std::vector<std::string> problems;  // English, in order
};

// The config folder the includes are looked up in.
const std::map<std::string, std::string> kConfig = {
    {"models\\base.ltx", "[base]\r\nmass = 1\r\n"},
    {"models\\nested.ltx", "#include \"inner.ltx\"\r\n"},  // relative to its own folder
    {"models\\inner.ltx", "[inner]\r\n"},
    {"models\\broken.ltx", "[ok]\r\n[broken\r\n"},
    {"models\\self.ltx", "#include \"self.ltx\"\r\n"},
};

std::vector<UserDataCase> Cases() {
  return {
      // What the reader takes quietly.
      {"Empty", "", {}},
      {"KeysWithoutValues", "[collide]\r\nignore_static\r\nkey =\r\n", {}},
      {"KeyBeforeAnySection", "loose = 1\r\n[s]\r\n", {}},
      {"Comments", "; [not a section\r\n[s] ; [\r\nk = 1 // [x\r\n", {}},
      {"SemicolonInQuotes", "[s]\r\nk = \"a;b\"\r\n", {}},
      {"MultiLineValue", "[s]\r\nk = \"one\r\n[not a section\r\n\"\r\n", {}},
      {"LfOnlyAndBlankLines", "\n\n[s]\n\n[t]:s\n", {}},
      {"IncludeFound", "#include \"models\\base.ltx\"\r\n[x]:base\r\n", {}},
      {"IncludeInItsOwnFolder", "#include \"models\\nested.ltx\"\r\n[x]:inner\r\n", {}},
      {"IncludeWithoutQuotesIsPassedOver", "#include models\\gone.ltx\r\n", {}},
      {"ParentsCaseAndSpaces", "[One]\r\n[two]\r\n[x]:ONE , Two\r\n", {}},
      {"SelfIncludeStops", "#include \"models\\self.ltx\"\r\n", {}},
      // What stops it.
      {"UnclosedSection", "[s]\r\n\r\n[open\r\n", {"User data, line 3: Bad ini section found: [open"}},
      {"IncludeMissing",
       "[s]\r\n#include \"models\\gone.ltx\"\r\n",
       {"User data, line 2: Can't find include file: models\\gone.ltx"}},
      {"DuplicateSectionAnyCase", "[S]\r\n[t]\r\n[s]\r\n", {"User data, line 3: Duplicate section 's' found."}},
      {"DuplicateOfIncludedSection",
       "#include \"models\\base.ltx\"\r\n[Base]\r\n",
       {"User data, line 2: Duplicate section 'base' found."}},
      {"ParentMissing", "[x]:y\r\n", {"User data, line 1: Can't find section 'y'."}},
      {"ParentDefinedLater", "[x]:y\r\n[y]\r\n", {"User data, line 1: Can't find section 'y'."}},
      {"InIncludedFile",
       "#include \"models\\broken.ltx\"\r\n",
       {"User data, line models\\broken.ltx:2: Bad ini section found: [broken"}},
      {"EachProblem",
       "[a\r\n[b]:c\r\n",
       {"User data, line 1: Bad ini section found: [a", "User data, line 2: Can't find section 'c'."}},
  };
}

class UserDataCheckTest : public ::testing::TestWithParam<UserDataCase> {};

TEST_P(UserDataCheckTest, ReportsWhatStopsTheReader) {
  // The reader stands in for the config folder. A path found in kConfig gives its text, and any
  // other path gives nullopt, which the check reports as a missing include. For
  // "IncludeInItsOwnFolder" to pass, nested.ltx's "inner.ltx" must reach this lookup as
  // "models\\inner.ltx".
  const tavrin::IncludedFileReader read = [](const std::string& path) -> std::optional<std::string> {
    const auto found = kConfig.find(path);
    if (found == kConfig.end()) return std::nullopt;
    return found->second;
  };
  std::vector<std::string> texts;
  // Rendering in English makes each message plain text with its "User data, line N:" prefix, so
  // the prefix and the wording are checked as well.
  for (const messages::Message& message : tavrin::CheckUserData(GetParam().text, read)) {
    texts.push_back(messages::Render(message, messages::Language::kEnglish));
  }
  // A whole-vector comparison catches an extra, missing or reordered message as well as wrong
  // wording.
  EXPECT_EQ(texts, GetParam().problems);
}

// Case names become test names, so each must be unique and made only of letters, digits and
// underscores, as gtest requires.
INSTANTIATE_TEST_SUITE_P(Lines, UserDataCheckTest, ::testing::ValuesIn(Cases()),
                         [](const auto& info) { return info.param.name; });

}  // namespace
