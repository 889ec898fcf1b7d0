#pragma once
// Building the JSON that `show --json` prints: strings escaped, one array of objects.
#include <string>
#include <string_view>

namespace kelbrin::cli {

// `text` as a quoted JSON string. The text is taken as UTF-8; a byte that does not belong to a
// well-formed sequence becomes U+FFFD. Quotes, backslashes and control characters are escaped.
std::string JsonString(std::string_view text);

}  // namespace kelbrin::cli
