/*
 * Utf8SequenceLength decides whether a single well-formed sequence starts at a position.
 * FirstInvalidUtf8 walks whole sequences until one fails. HoldsMultiByteUtf8 tries every byte as a
 * lead.
 */
#include "cli_support/utf8_text.h"

#include <cstdint>

namespace cli_support {

std::size_t Utf8SequenceLength(std::string_view text, std::size_t pos) {
  const auto byte = [&](std::size_t i) { return static_cast<std::uint8_t>(text[i]); };
  const std::uint8_t lead = byte(pos);
  std::size_t length;
  std::uint8_t low = 0x80, high = 0xBF;  // allowed range of the second byte
  if (lead < 0x80) return 1;
  // C0 and C1 are refused because they only begin overlong two-byte forms.
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    // Narrowing the second byte's range excludes overlong forms for E0 and F0, and code points
    // above U+10FFFF for F4.
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;  // no surrogates
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  } else {
    return 0;
  }
  // A sequence cut off by the end of the text counts as invalid.
  if (pos + length > text.size()) return 0;
  if (byte(pos + 1) < low || byte(pos + 1) > high) return 0;
  for (std::size_t i = 2; i < length; ++i) {
    if ((byte(pos + i) & 0xC0) != 0x80) return 0;
  }
  return length;
}

std::optional<std::size_t> FirstInvalidUtf8(std::string_view text) {
  for (std::size_t pos = 0; pos < text.size();) {
    if (static_cast<std::uint8_t>(text[pos]) < 0x80) {
      ++pos;
      continue;
    }
    const std::size_t length = Utf8SequenceLength(text, pos);
    if (length == 0) return pos;
    pos += length;
  }
  return std::nullopt;
}

bool HoldsMultiByteUtf8(std::string_view text) {
  // Continuation bytes tried as leads fall into the refused range and return 0, so the scan just
  // moves on.
  for (std::size_t pos = 0; pos < text.size(); ++pos) {
    if (Utf8SequenceLength(text, pos) > 1) return true;
  }
  return false;
}

}  // namespace cli_support
