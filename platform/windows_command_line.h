#pragma once
// Windows only: how a program's command line becomes its arguments. The system hands a program
// one line of text; the program splits it, and (unlike a POSIX shell, cmd.exe leaves this to
// the program) expands * and ? in the file names it holds.
#include <string>
#include <string_view>
#include <vector>

namespace platform::windows {

struct CommandLineWord {
  std::wstring text;
  bool quoted = false;  // any part of it was in double quotes: taken literally, never expanded
};

// The words after the program's name, split as the C runtime and CommandLineToArgvW do:
// blanks separate words outside quotes, 2n backslashes before a quote become n and the quote
// opens or closes quoting, 2n+1 become n and a literal quote, "" inside quotes is a quote
// that also ends the quoting.
std::vector<CommandLineWord> SplitCommandLine(std::wstring_view line);

// `word` with * or ? in its last part replaced by the names of the folder's entries that
// match, sorted, each behind the folder part as written; the word alone when it is quoted,
// names an option (begins with '-'), has no wildcard or matches nothing.
std::vector<std::wstring> ExpandWildcards(const CommandLineWord& word);

}  // namespace platform::windows
