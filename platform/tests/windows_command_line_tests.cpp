// Windows only: the words of a command line, and the expansion of * and ? that cmd.exe leaves
// to the program.
#include <gtest/gtest.h>
#include <windows.h>
// CommandLineToArgvW, the system's own reading, to compare with.
#include <shellapi.h>

#include <string>
#include <vector>

#include "platform/paths.h"
#include "platform/windows_command_line.h"
#include "test_support/scratch_folder.h"

namespace {

using platform::windows::CommandLineWord;
using platform::windows::ExpandWildcards;
using platform::windows::SplitCommandLine;

// Starting at words + 1 drops the program name, because SplitCommandLine yields only the
// arguments. "prog" alone gives count 1 and an empty vector, and the array is freed with
// LocalFree.
std::vector<std::wstring> SystemWords(const std::wstring& line) {
  int count = 0;
  wchar_t** words = CommandLineToArgvW(line.c_str(), &count);
  std::vector<std::wstring> result(words + 1, words + count);
  LocalFree(words);
  return result;
}

// This turns UTF-8 into the native wide string that the command-line functions take.
std::wstring Wide(const std::string& utf8) { return platform::PathFromUtf8(utf8).native(); }

// Each case is checked against its expected words and also against the system's own split.
// `quoted` records quoting per word. For example, a\"b gives a"b unquoted because its quote was
// escaped, while "" gives an empty quoted word.
TEST(WindowsCommandLineTest, WordsAreSplitAsTheSystemSplitsThem) {
  const struct {
    const wchar_t* line;
    std::vector<std::wstring> words;
    std::vector<bool> quoted;
  } cases[] = {
      {L"prog.exe show a.ogg  b.ogg", {L"show", L"a.ogg", L"b.ogg"}, {false, false, false}},
      {L"\"C:\\Program Files\\k.exe\" show \"My sounds\\*.ogg\"",
       {L"show", L"My sounds\\*.ogg"}, {false, true}},
      {L"prog set --texture 0=act\\act_face", {L"set", L"--texture", L"0=act\\act_face"},
       {false, false, false}},
      {L"prog \"C:\\dir\\\\\" x", {L"C:\\dir\\", L"x"}, {true, false}},
      {L"prog a\\\"b \"c\\\\\\\"d\"", {L"a\"b", L"c\\\"d"}, {false, true}},
      {L"prog \"\" end", {L"", L"end"}, {true, false}},
      {L"prog \"a\"\"b c\"", {L"a\"b", L"c"}, {true, true}},
      {L"prog\tone\t\"two three\"", {L"one", L"two three"}, {false, true}},
      {L"prog", {}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(platform::Utf8FromPath(c.line));
    const std::vector<CommandLineWord> words = SplitCommandLine(c.line);
    std::vector<std::wstring> texts;
    std::vector<bool> quoted;
    for (const CommandLineWord& word : words) {
      texts.push_back(word.text);
      quoted.push_back(word.quoted);
    }
    EXPECT_EQ(texts, c.words);
    // Agreeing with CommandLineToArgvW means a word reads the same here as in any program that
    // uses the system's split.
    EXPECT_EQ(texts, SystemWords(c.line));
    EXPECT_EQ(quoted, c.quoted);
  }
}

// Matching ignores case, and results are sorted ignoring case. "*.ogg" gives A.ogg, ab.ogg, b.ogg,
// c.OGG and Звук.ogg, with notes.txt left out. "?.ogg" matches one-character names only: A, b and
// c.
TEST(WindowsCommandLineTest, WildcardsInTheLastPartExpandToTheMatchingNamesInOrder) {
  test_support::ScratchFolder folder;
  for (const char* name : {"b.ogg", "A.ogg", "c.OGG", "ab.ogg", "notes.txt", "Звук.ogg"}) {
    folder.Put(name, {1});
  }
  const std::wstring dir = Wide(folder.Path());  // ends with a separator
  // The final backslash becomes '/', and the expected names keep that '/'. So the folder part
  // comes back exactly as the word wrote it.
  const std::wstring slashed = dir.substr(0, dir.size() - 1) + L"/";
  const struct {
    const char* name;
    std::wstring word;
    bool quoted;
    std::vector<std::wstring> expected;
  } cases[] = {
      {"star", dir + L"*.ogg", false,
       {dir + L"A.ogg", dir + L"ab.ogg", dir + L"b.ogg", dir + L"c.OGG", dir + L"Звук.ogg"}},
      {"question mark", dir + L"?.ogg", false,
       {dir + L"A.ogg", dir + L"b.ogg", dir + L"c.OGG"}},
      {"folder as written, with '/'", slashed + L"a*", false,
       {slashed + L"A.ogg", slashed + L"ab.ogg"}},
      {"no match stays as written", dir + L"*.wav", false, {dir + L"*.wav"}},
      {"quoted stays as written", dir + L"*.ogg", true, {dir + L"*.ogg"}},
      {"an option stays as written", L"--from=*", false, {L"--from=*"}},
      {"no wildcard", dir + L"b.ogg", false, {dir + L"b.ogg"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ExpandWildcards(CommandLineWord{c.word, c.quoted}), c.expected);
  }
}

// A wildcard in a folder part is not expanded, as Windows programs do it.
TEST(WindowsCommandLineTest, WildcardsInAFolderPartAreLeftAlone) {
  test_support::ScratchFolder folder;
  folder.Put("a.ogg", {1});
  const std::wstring dir = Wide(folder.Path());
  // The search starts at size - 2, which skips the trailing separator and yields the folder above.
  // The word then puts '*' in a folder part, and it stays unexpanded.
  const std::wstring parent = dir.substr(0, dir.find_last_of(L"\\/", dir.size() - 2) + 1);
  const std::wstring word = parent + L"*\\a.ogg";
  EXPECT_EQ(ExpandWildcards({word, false}), std::vector<std::wstring>{word});
}

}  // namespace
