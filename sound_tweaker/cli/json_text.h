#pragma once
// Building the JSON that `show --json` prints: strings escaped, numbers in their shortest
// exact form, all appended to one text that is reused from object to object.
#include <cstdint>
#include <string>

#include "cli_support/json_string.h"

namespace kelbrin::cli {

using cli_support::AppendJsonString;

void AppendJsonInteger(std::string& out, int64_t value);

// The shortest decimal that reads back as the same float; null when not finite.
void AppendJsonFloat(std::string& out, float value);

}  // namespace kelbrin::cli
