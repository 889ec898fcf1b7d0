#pragma once
// Letter case ignored for the ASCII letters only: file extensions and option words are ASCII,
// and the bytes of game names stay as they are whatever the user's locale.
#include <string_view>

namespace byte_utils {

char AsciiLower(char c);

bool EqualIgnoringAsciiCase(std::string_view a, std::string_view b);

// Whether `name` ends in `extension` (given with its dot, in lower case), letter case ignored.
bool HasExtension(std::string_view name, std::string_view extension);

}  // namespace byte_utils
