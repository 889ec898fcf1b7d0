#pragma once
// Building the JSON that `show --json` prints: strings escaped, numbers in their shortest
// exact form, all appended to one text that is reused from object to object.
#include <cstdint>
#include <string>
#include <string_view>

namespace kelbrin::cli {

// Appends `text` as a quoted JSON string. The text is taken as UTF-8; a byte that does not
// belong to a well-formed sequence becomes U+FFFD. Quotes, backslashes and control
// characters are escaped.
void AppendJsonString(std::string& out, std::string_view text);

void AppendJsonInteger(std::string& out, int64_t value);

// The shortest decimal that reads back as the same float; null when not finite.
void AppendJsonFloat(std::string& out, float value);

}  // namespace kelbrin::cli
