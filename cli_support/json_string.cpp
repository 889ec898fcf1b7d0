#include "cli_support/json_string.h"

#include <cstdint>

#include "byte_utils/hex_text.h"
#include "cli_support/utf8_text.h"

namespace cli_support {

namespace {

// Printable ASCII other than the two characters JSON escapes: copied as it is.
bool IsPlain(char c) {
  const auto u = static_cast<unsigned char>(c);
  return u >= 0x20 && u < 0x7F && c != '"' && c != '\\';
}

void AppendEscaped(std::string& out, char c) {
  switch (c) {
    case '"':
      out += "\\\"";
      return;
    case '\\':
      out += "\\\\";
      return;
    case '\b':
      out += "\\b";
      return;
    case '\f':
      out += "\\f";
      return;
    case '\n':
      out += "\\n";
      return;
    case '\r':
      out += "\\r";
      return;
    case '\t':
      out += "\\t";
      return;
    default: {
      // The remaining controls and DEL, as \u00XX with upper-case digits.
      out += "\\u00" + byte_utils::HexByte(static_cast<std::uint8_t>(c));
    }
  }
}

}  // namespace

void AppendJsonString(std::string& out, std::string_view text) {
  out += '"';
  for (std::size_t pos = 0; pos < text.size();) {
    // Runs of plain characters, the usual content, go in with one append.
    std::size_t run = pos;
    while (run < text.size() && IsPlain(text[run])) ++run;
    if (run > pos) {
      out.append(text.data() + pos, run - pos);
      pos = run;
      if (pos == text.size()) break;
    }
    const std::size_t length = Utf8SequenceLength(text, pos);
    if (length == 0) {
      out += "\xEF\xBF\xBD";
      ++pos;
    } else if (length > 1) {
      out.append(text.data() + pos, length);
      pos += length;
    } else {
      AppendEscaped(out, text[pos++]);
    }
  }
  out += '"';
}

std::string JsonString(std::string_view text) {
  std::string out;
  AppendJsonString(out, text);
  return out;
}

}  // namespace cli_support
