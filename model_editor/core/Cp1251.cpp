/*
 * Converts between Windows-1251 bytes and UTF-16 or UTF-8 text through one 128-entry table for the
 * high half, with ASCII passed through unchanged. Decoding a byte is a table lookup. Encoding a
 * character searches the table linearly for an exact match. The lenient converters put '?' in
 * place of a character with no byte, while EncodeCp1251Exactly stops at the first such character.
 * NextUtf8 is the single UTF-8 decoder behind Utf8ToCp1251, EncodeCp1251Exactly and IsUtf8, so all
 * three agree on which sequences are ill-formed.
 */
#include "Cp1251.h"

#include <array>
#include <cstdint>
#include <optional>

namespace {

// Characters of the bytes 0x80..0xFF; the bytes below 0x80 are ASCII.
constexpr std::array<char16_t, 128> kHighHalf = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021,  // 80
    0x20AC, 0x2030, 0x0409, 0x2039, 0x040A, 0x040C, 0x040B, 0x040F,  // 88
    0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90
    0x0098, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F,  // 98: 0x98 is undefined
    0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7,  // A0
    0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407,  // A8
    0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7,  // B0
    0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457,  // B8
    0x0410, 0x0411, 0x0412, 0x0413, 0x0414, 0x0415, 0x0416, 0x0417,  // C0: А..я follow in order
    0x0418, 0x0419, 0x041A, 0x041B, 0x041C, 0x041D, 0x041E, 0x041F, 0x0420, 0x0421, 0x0422, 0x0423,
    0x0424, 0x0425, 0x0426, 0x0427, 0x0428, 0x0429, 0x042A, 0x042B, 0x042C, 0x042D, 0x042E, 0x042F,
    0x0430, 0x0431, 0x0432, 0x0433, 0x0434, 0x0435, 0x0436, 0x0437, 0x0438, 0x0439, 0x043A, 0x043B,
    0x043C, 0x043D, 0x043E, 0x043F, 0x0440, 0x0441, 0x0442, 0x0443, 0x0444, 0x0445, 0x0446, 0x0447,
    0x0448, 0x0449, 0x044A, 0x044B, 0x044C, 0x044D, 0x044E, 0x044F,
};

char16_t ByteToChar(std::uint8_t byte) {
  // Bytes 0x80 and up index the table at byte - 0x80, so the 128 entries cover 0x80..0xFF in
  // order.
  return byte < 0x80 ? static_cast<char16_t>(byte) : kHighHalf[byte - 0x80];
}

// The character's byte, or nothing when the code page has none for it.
std::optional<char> ExactByte(char32_t c) {
  if (c < 0x80) return static_cast<char>(c);
  // A linear search over the 128 entries; the first matching index gives the byte 0x80 + i.
  for (std::size_t i = 0; i < kHighHalf.size(); ++i) {
    if (kHighHalf[i] == c) return static_cast<char>(0x80 + i);
  }
  return std::nullopt;
}

// The lenient form used by the converters; EncodeCp1251Exactly calls ExactByte itself so it can
// tell a '?' that was typed from one that was substituted.
char CharToByte(char32_t c) { return ExactByte(c).value_or('?'); }

// Standard UTF-8 encoding by range. For example, U+FFFD takes the three-byte branch: 0xE0|0xF =
// 0xEF, 0x80|0x3F = 0xBF and 0x80|0x3D = 0xBD.
void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

// Reads one UTF-8 sequence at `pos` and moves past it; returns U+FFFD for an ill-formed one.
char32_t NextUtf8(std::string_view text, std::size_t& pos) {
  // The caller must keep pos < text.size(). The lead byte is always consumed, so every loop over a
  // string moves forward.
  const auto lead = static_cast<std::uint8_t>(text[pos++]);
  if (lead < 0x80) return lead;
  int extra = 0;
  char32_t c = 0;
  char32_t minimum = 0;
  if ((lead & 0xE0) == 0xC0) {
    extra = 1, c = lead & 0x1F, minimum = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    extra = 2, c = lead & 0x0F, minimum = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    extra = 3, c = lead & 0x07, minimum = 0x10000;
  } else {
    return 0xFFFD;
  }
  for (int i = 0; i < extra; ++i) {
    // A missing or non-continuation byte is not consumed, so the next call starts decoding at that
    // byte rather than skipping it.
    if (pos >= text.size() || (static_cast<std::uint8_t>(text[pos]) & 0xC0) != 0x80) return 0xFFFD;
    c = (c << 6) | (static_cast<std::uint8_t>(text[pos++]) & 0x3F);
  }
  // This rejects overlong forms, values past U+10FFFF and surrogates. For example, C0 80 decodes
  // to 0, which is below the minimum of 0x80, so it gives U+FFFD.
  if (c < minimum || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return 0xFFFD;
  return c;
}

}  // namespace

std::u16string Cp1251ToUtf16(std::string_view bytes) {
  std::u16string out;
  out.reserve(bytes.size());
  for (char b : bytes) out += ByteToChar(static_cast<std::uint8_t>(b));
  return out;
}

std::string Utf16ToCp1251(std::u16string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char16_t c = text[i];
    // A valid high-low pair is one character, so both units are skipped and a single '?' is
    // written. A lone surrogate goes to CharToByte, finds no byte and also becomes '?'.
    const bool pair = c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
                      text[i + 1] <= 0xDFFF;
    if (pair) ++i;
    out += pair ? '?' : CharToByte(c);
  }
  return out;
}

std::string Cp1251ToUtf8(std::string_view bytes) {
  std::string out;
  // Only a hint: table entries of U+0800 and above take three bytes in UTF-8, and the string grows
  // past it as needed.
  out.reserve(bytes.size() * 2);
  for (char b : bytes) AppendUtf8(out, ByteToChar(static_cast<std::uint8_t>(b)));
  return out;
}

std::string Utf8ToCp1251(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t pos = 0; pos < text.size();) out += CharToByte(NextUtf8(text, pos));
  return out;
}

Cp1251Encoding EncodeCp1251Exactly(std::string_view utf8) {
  Cp1251Encoding result;
  result.bytes.reserve(utf8.size());
  for (std::size_t pos = 0; pos < utf8.size();) {
    const char32_t c = NextUtf8(utf8, pos);
    // Any U+FFFD counts as missing, whether it came from an ill-formed sequence or was written
    // literally. On refusal, bytes is emptied and only the offending character is kept.
    const std::optional<char> byte = c == 0xFFFD ? std::nullopt : ExactByte(c);
    if (!byte) {
      result.bytes.clear();
      AppendUtf8(result.missing, c);
      return result;
    }
    result.bytes += *byte;
  }
  return result;
}

bool IsUtf8(std::string_view bytes) {
  constexpr std::string_view kReplacement = "\xEF\xBF\xBD";
  for (std::size_t pos = 0; pos < bytes.size();) {
    const std::size_t start = pos;
    // A U+FFFD result is an error only when the bytes it covers are not the literal EF BF BD
    // encoding of U+FFFD itself.
    if (NextUtf8(bytes, pos) == 0xFFFD && bytes.substr(start, pos - start) != kReplacement) {
      return false;
    }
  }
  return true;
}
