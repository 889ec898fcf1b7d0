#pragma once
// JSON strings for the tools' `show --json` output.
#include <string>
#include <string_view>

namespace cli_support {

// Appends `text` as a quoted JSON string. The text is taken as UTF-8; a byte that does not
// belong to a well-formed sequence becomes U+FFFD. Quotes, backslashes and control
// characters are escaped. Appending lets a caller reuse one buffer from object to object.
void AppendJsonString(std::string& out, std::string_view text);

// The same as a new string.
std::string JsonString(std::string_view text);

}  // namespace cli_support
