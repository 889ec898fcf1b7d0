/*
 * Splits a Windows command line into words after the program's name and expands * and ? in
 * unquoted words. SplitCommandLine first skips the program's name by simpler rules, then walks the
 * line character by character, tracking quoting and runs of backslashes. It records in each word
 * whether any quote was seen, so ExpandWildcards leaves that word literal. ExpandWildcards lists
 * matching folder entries, drops "." and "..", sorts them and puts the folder part back in front.
 */
#include "platform/windows_command_line.h"

#include <windows.h>

#include <algorithm>

namespace platform::windows {

namespace {

bool IsBlank(wchar_t c) { return c == L' ' || c == L'\t'; }

// Where the program's name ends: it is taken up to the closing quote when quoted, else up to
// the first blank, with no backslash rules.
std::size_t AfterProgramName(std::wstring_view line) {
  std::size_t i = 0;
  if (!line.empty() && line[0] == L'"') {
    i = line.find(L'"', 1);
    return i == std::wstring_view::npos ? line.size() : i + 1;
  }
  while (i < line.size() && !IsBlank(line[i])) ++i;
  return i;
}

// Ordinal, case-insensitive comparison, so the sort order does not depend on the user's locale.
bool LessIgnoringCase(const std::wstring& a, const std::wstring& b) {
  return CompareStringOrdinal(a.c_str(), static_cast<int>(a.size()), b.c_str(),
                              static_cast<int>(b.size()), TRUE) == CSTR_LESS_THAN;
}

}  // namespace

std::vector<CommandLineWord> SplitCommandLine(std::wstring_view line) {
  std::vector<CommandLineWord> words;
  std::size_t i = AfterProgramName(line);
  while (true) {
    while (i < line.size() && IsBlank(line[i])) ++i;
    if (i >= line.size()) break;
    CommandLineWord word;
    bool inQuotes = false;
    while (i < line.size() && (inQuotes || !IsBlank(line[i]))) {
      if (line[i] == L'\\') {
        std::size_t backslashes = 0;
        while (i < line.size() && line[i] == L'\\') ++backslashes, ++i;
        // Backslashes count as escapes only before a quote. For example, three backslashes then a
        // quote give one backslash and a literal quote. Two give one backslash and leave the quote
        // unread, so the next pass toggles quoting.
        if (i < line.size() && line[i] == L'"') {
          word.text.append(backslashes / 2, L'\\');
          if (backslashes % 2 == 1) {
            word.text += L'"';
            ++i;
          }
        } else {
          word.text.append(backslashes, L'\\');
        }
      } else if (line[i] == L'"') {
        word.quoted = true;
        if (inQuotes && i + 1 < line.size() && line[i + 1] == L'"') {
          // As CommandLineToArgvW reads it: a quote, and the quoting ends.
          word.text += L'"';
          inQuotes = false;
          i += 2;
        } else {
          inQuotes = !inQuotes;
          ++i;
        }
      } else {
        word.text += line[i++];
      }
    }
    words.push_back(std::move(word));
  }
  return words;
}

std::vector<std::wstring> ExpandWildcards(const CommandLineWord& word) {
  const std::wstring& text = word.text;
  // Only the last part may hold a wildcard. For example, in "C:\x\*.txt" the last separator is at
  // 4, so nameStart is 5.
  const std::size_t nameStart = text.find_last_of(L"\\/:") + 1;  // npos + 1 == 0
  const bool wild = text.find_first_of(L"*?", nameStart) != std::wstring::npos;
  if (word.quoted || !wild || text.starts_with(L'-')) return {text};

  std::vector<std::wstring> names;
  WIN32_FIND_DATAW found;
  HANDLE search = FindFirstFileExW(text.c_str(), FindExInfoBasic, &found, FindExSearchNameMatch,
                                   nullptr, 0);
  if (search != INVALID_HANDLE_VALUE) {
    do {
      const std::wstring name = found.cFileName;
      if (name != L"." && name != L"..") names.push_back(name);
    } while (FindNextFileW(search, &found));
    FindClose(search);
  }
  // A pattern with no matches is passed on as written.
  if (names.empty()) return {text};
  std::sort(names.begin(), names.end(), LessIgnoringCase);
  // The folder part as the user wrote it, so "src\*.h" yields "src\a.h".
  const std::wstring folder = text.substr(0, nameStart);
  for (std::wstring& name : names) name = folder + name;
  return names;
}

}  // namespace platform::windows
