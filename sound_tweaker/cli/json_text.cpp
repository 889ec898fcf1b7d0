/*
 * Appends numbers as JSON text through std::to_chars, whose shortest form reads back to the same
 * value.
 */
#include "json_text.h"

#include <charconv>
#include <cmath>

namespace kelbrin::cli {

void AppendJsonInteger(std::string& out, int64_t value) {
  char text[24];
  const auto end = std::to_chars(text, text + sizeof text, value).ptr;
  out.append(text, end);
}

void AppendJsonFloat(std::string& out, float value) {
  // JSON has no literal for NaN or infinity.
  if (!std::isfinite(value)) {
    out += "null";
    return;
  }
  char text[32];
  const auto end = std::to_chars(text, text + sizeof text, value).ptr;
  out.append(text, end);
}

}  // namespace kelbrin::cli
