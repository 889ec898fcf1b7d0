// The comparison used when no locale-aware one is given: Windows-1251, the game's code page.
#include <array>
#include <cstdint>

#include "TextureDump.h"

namespace {

// Each byte first maps to itself. ASCII capitals and 0xC0..0xDF are then shifted up by 0x20, and
// each listed pair finally overrides one entry.
constexpr std::array<std::uint8_t, 256> MakeLowerCaseTable() {
  std::array<std::uint8_t, 256> lower{};
  for (int c = 0; c < 256; ++c) lower[c] = static_cast<std::uint8_t>(c);
  for (int c = 'A'; c <= 'Z'; ++c) lower[c] = static_cast<std::uint8_t>(c + 0x20);
  for (int c = 0xC0; c <= 0xDF; ++c) lower[c] = static_cast<std::uint8_t>(c + 0x20);  // А..Я
  // Upper-case letters outside the main Cyrillic block, with their lower-case partners.
  constexpr std::uint8_t kPairs[][2] = {{0x80, 0x90}, {0x81, 0x83}, {0x8A, 0x9A}, {0x8C, 0x9C},
                                        {0x8D, 0x9D}, {0x8E, 0x9E}, {0x8F, 0x9F}, {0xA1, 0xA2},
                                        {0xA3, 0xBC}, {0xA5, 0xB4}, {0xA8, 0xB8}, {0xAA, 0xBA},
                                        {0xAF, 0xBF}, {0xB2, 0xB3}, {0xBD, 0xBE}};
  for (const auto& pair : kPairs) lower[pair[0]] = pair[1];
  return lower;
}

constexpr std::array<std::uint8_t, 256> kLowerCase = MakeLowerCaseTable();

}  // namespace

int CompareNamesIgnoringCase(std::string_view a, std::string_view b) {
  const std::size_t common = a.size() < b.size() ? a.size() : b.size();
  for (std::size_t i = 0; i < common; ++i) {
    const int x = kLowerCase[static_cast<std::uint8_t>(a[i])];
    const int y = kLowerCase[static_cast<std::uint8_t>(b[i])];
    // The folded bytes are compared as unsigned values, so the sign follows byte order after
    // folding.
    if (x != y) return x - y;
  }
  if (a.size() == b.size()) return 0;
  // When one name is a prefix of the other, the shorter sorts first. For example, "ab" against
  // "AbC" finds two equal folded bytes and returns -1.
  return a.size() < b.size() ? -1 : 1;
}

std::string FoldNameCase(std::string_view name) {
  std::string folded(name);
  // This uses the same table, so two names compare equal above exactly when their folded strings
  // are equal.
  for (char& c : folded) c = static_cast<char>(kLowerCase[static_cast<std::uint8_t>(c)]);
  return folded;
}
