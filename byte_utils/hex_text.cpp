/*
 * Writes digits from the right, four bits at a time, into a zero-filled string of fixed width, and
 * drops bits beyond that width; 0xBEEF at eight digits gives "0000BEEF".
 */
#include "hex_text.h"

namespace byte_utils {

namespace {

std::string HexDigits(std::uint32_t value, int digits) {
  constexpr char kDigits[] = "0123456789ABCDEF";
  std::string text(static_cast<std::size_t>(digits), '0');
  for (int i = digits - 1; i >= 0; --i, value >>= 4)
    text[static_cast<std::size_t>(i)] = kDigits[value & 0xF];
  return text;
}

}  // namespace

std::string HexByte(std::uint8_t value) { return HexDigits(value, 2); }

std::string HexU32(std::uint32_t value) { return HexDigits(value, 8); }

}  // namespace byte_utils
