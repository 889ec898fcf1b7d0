/*
 * Checks the byte utilities against fixed values: little-endian reads and writes, hexadecimal
 * padding, extension matching and ASCII-only case folding.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "byte_utils/ascii_case.h"
#include "byte_utils/hex_text.h"
#include "byte_utils/little_endian.h"

namespace {

using byte_utils::AppendU32LE;
using byte_utils::ReadI32LE;
using byte_utils::ReadU32LE;
using byte_utils::WriteU32LE;

TEST(LittleEndian, LowestByteFirstBothWays) {
  const std::vector<std::uint8_t> stored = {0x78, 0x56, 0x34, 0x12, 0xFF, 0xFF, 0xFF, 0xFF};
  EXPECT_EQ(ReadU32LE(stored.data()), 0x12345678u);
  // Four 0xFF bytes read as the largest unsigned value, and as -1 once taken as signed.
  EXPECT_EQ(ReadU32LE(stored.data() + 4), 0xFFFFFFFFu);
  EXPECT_EQ(ReadI32LE(stored.data() + 4), -1);  // size fields are signed in the model format

  std::vector<std::uint8_t> written(4, 0);
  WriteU32LE(written.data(), 0x80000001u);
  // 0x80000001 comes out lowest byte first, with the high bit in the last byte.
  EXPECT_EQ(written, (std::vector<std::uint8_t>{0x01, 0x00, 0x00, 0x80}));

  std::vector<std::uint8_t> appended = {0xAA};
  AppendU32LE(appended, 0x12345678u);
  // Appending keeps the bytes already there and adds the four new ones after them.
  EXPECT_EQ(appended, (std::vector<std::uint8_t>{0xAA, 0x78, 0x56, 0x34, 0x12}));
}

TEST(HexText, UpperCaseZeroPadded) {
  EXPECT_EQ(byte_utils::HexByte(0x0A), "0A");
  EXPECT_EQ(byte_utils::HexByte(0xFF), "FF");
  EXPECT_EQ(byte_utils::HexU32(0), "00000000");
  EXPECT_EQ(byte_utils::HexU32(0xBEEF), "0000BEEF");
  EXPECT_EQ(byte_utils::HexU32(0xDEADBEEFu), "DEADBEEF");
}

TEST(AsciiCase, ExtensionsMatchInAnyLetterCase) {
  struct Case {
    const char* name;
    bool matches;
  };
  // ".ogf" alone matches because a name may be exactly the extension. "ogf" is too short, and
  // "model.ogf.bak" fails because only the end of the name counts.
  const Case cases[] = {
      {"model.ogf", true},      {"MODEL.OGF", true},  {"m.OgF", true}, {".ogf", true},
      {"model.ogf.bak", false}, {"model_ogf", false}, {"ogf", false},  {"", false},
      {"model.og", false},
  };
  // Each name is streamed into the failure message, so a failure shows which case broke.
  for (const Case& c : cases) {
    EXPECT_EQ(byte_utils::HasExtension(c.name, ".ogf"), c.matches) << c.name;
  }
}

TEST(AsciiCase, OnlyAsciiLettersFold) {
  EXPECT_TRUE(byte_utils::EqualIgnoringAsciiCase("Snd_Fx", "SND_FX"));
  EXPECT_FALSE(byte_utils::EqualIgnoringAsciiCase("abc", "abcd"));
  EXPECT_FALSE(byte_utils::EqualIgnoringAsciiCase("[", "{"));  // 0x5B and 0x7B differ by 32 too
  // Windows-1251 capital and small A: game bytes are not folded by this rule.
  EXPECT_FALSE(byte_utils::EqualIgnoringAsciiCase("\xC0", "\xE0"));
}

}  // namespace
