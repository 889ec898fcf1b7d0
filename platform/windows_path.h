#pragma once
// Windows only: a UTF-8 path as the system's wide-character file calls take it.
#include <string>
#include <string_view>

namespace platform::windows {

// The path in UTF-16. One that is long enough to reach the old limit of 260 characters
// (counting the temporary name a write puts beside it) is made absolute and given the
// "\\?\" prefix, with which the calls take paths of any length whatever the system's
// long-path setting; a shorter one is passed as it is.
std::wstring SystemPath(std::string_view utf8);

// Where a symbolic link (or a chain of them) leads: the final file's path with the "\\?\"
// prefix. The path itself when it is no link or cannot be opened.
std::wstring FinalPath(const std::wstring& path);

}  // namespace platform::windows
