#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "byte_utils/little_endian.h"
#include "ogg_page.h"
#include "sound_fixtures.h"

namespace kelbrin {
namespace {

// Bit-at-a-time reference of the Ogg CRC, written independently of the table version.
uint32_t BitwiseCrc(const std::vector<uint8_t>& bytes) {
  uint32_t crc = 0;
  for (uint8_t b : bytes) {
    crc ^= uint32_t{b} << 24;
    for (int i = 0; i < 8; ++i) crc = (crc & 0x80000000u) ? (crc << 1) ^ 0x04C11DB7u : crc << 1;
  }
  return crc;
}

std::vector<uint8_t> Text(const std::string& s) { return {s.begin(), s.end()}; }

TEST(CalcPageCrc, MatchesBitwiseReference) {
  std::vector<uint8_t> ramp(1000);
  for (std::size_t i = 0; i < ramp.size(); ++i) ramp[i] = static_cast<uint8_t>(i * 7 + 3);
  const std::vector<std::vector<uint8_t>> inputs = {
      {}, {0x00}, {0xFF}, {0x80, 0x00, 0x00, 0x01}, Text("123456789"), Text("OggS"), ramp};
  for (const auto& input : inputs) {
    EXPECT_EQ(CalcPageCrc(input.data(), input.size()), BitwiseCrc(input)) << input.size();
  }
}

TEST(CalcPageCrc, EveryShortLengthAndStartOffsetMatchesReference) {
  // Eight bytes are folded at a time, so each length 0..64 meets every split between the
  // wide steps and the single-byte tail; starts 1..7 make the wide loads unaligned.
  std::vector<uint8_t> pool(64 + 8);
  uint32_t seed = 0x2545F491u;
  for (uint8_t& b : pool) {
    seed = seed * 1664525u + 1013904223u;
    b = static_cast<uint8_t>(seed >> 24);
  }
  for (std::size_t start = 0; start < 8; ++start) {
    for (std::size_t length = 0; length <= 64; ++length) {
      const std::vector<uint8_t> slice(pool.begin() + start, pool.begin() + start + length);
      EXPECT_EQ(CalcPageCrc(pool.data() + start, length), BitwiseCrc(slice))
          << "start " << start << ", length " << length;
    }
  }
}

TEST(CalcPageCrc, EveryByteValueAtEveryPositionOfAWideStep) {
  // A lone byte among zeros looks up exactly one table entry per step, so this reaches every
  // entry of every table: one wrong entry, or a position fed to the wrong table, shows here.
  for (std::size_t position = 0; position < 8; ++position) {
    for (unsigned value = 1; value < 256; ++value) {
      std::vector<uint8_t> block(16, 0);
      block[position] = static_cast<uint8_t>(value);
      ASSERT_EQ(CalcPageCrc(block.data(), block.size()), BitwiseCrc(block))
          << "position " << position << ", value " << value;
    }
  }
}

TEST(CalcPageCrc, KnownValues) {
  // CRC-32/MPEG-2 without its initial all-ones register and final XOR: the Ogg variant.
  const auto check = Text("123456789");
  EXPECT_EQ(CalcPageCrc(check.data(), check.size()), 0x89A1897Fu);
  EXPECT_EQ(CalcPageCrc(nullptr, 0), 0u);
  const std::vector<uint8_t> one = {0x01};
  EXPECT_EQ(CalcPageCrc(one.data(), 1), 0x04C11DB7u);
}

TEST(CalcPageCrc, AgreesWithLibOggOnRealCommentPages) {
  for (int channels : {1, 2}) {
    testing::SoundFixtureOptions options;
    options.Channels = channels;
    const testing::Bytes file = testing::MakeSoundFile(options);
    const uint32_t stored = byte_utils::ReadU32LE(&file[80]);
    std::vector<uint8_t> copy = file;
    copy[80] = copy[81] = copy[82] = copy[83] = 0;
    const auto length = CommentPageLength(copy.data(), copy.size());
    ASSERT_TRUE(length);
    EXPECT_EQ(CalcPageCrc(&copy[kCommentPageStart], *length), stored);
    EXPECT_EQ(testing::LibOggCommentPageChecksum(file), stored);
  }
}

TEST(CommentPageLength, SumsUnsignedLacingValues) {
  struct Case {
    std::vector<uint8_t> lacing;
    std::size_t expected;
  };
  const std::vector<Case> cases = {
      {{0}, 28},
      {{10}, 27 + 1 + 10},
      {{255, 255, 3}, 27 + 3 + 513},
      {std::vector<uint8_t>(200, 255), 27 + 200 + 200 * 255},  // n above 127 stays unsigned
      {std::vector<uint8_t>(255, 255), 27 + 255 + 255 * 255},
  };
  for (const Case& c : cases) {
    std::vector<uint8_t> data(85 + c.lacing.size());
    data[84] = static_cast<uint8_t>(c.lacing.size());
    std::copy(c.lacing.begin(), c.lacing.end(), data.begin() + 85);
    EXPECT_EQ(CommentPageLength(data.data(), data.size()), c.expected) << c.lacing.size();
  }
}

TEST(CommentPageLength, NeverReadsPastTheBytesGiven) {
  // Each buffer is exactly as long as stated, so a read beyond it is caught by the sanitizer.
  for (std::size_t size : {0u, 50u, 84u, 85u, 86u, 90u}) {
    std::vector<uint8_t> data(size, 0xFF);
    if (size > 84) data[84] = 10;  // ten lacing values wanted, fewer present
    EXPECT_FALSE(CommentPageLength(data.data(), data.size())) << size;
  }
  std::vector<uint8_t> exact(95, 1);
  exact[84] = 10;
  EXPECT_EQ(CommentPageLength(exact.data(), exact.size()), 27u + 10u + 10u);
}

}  // namespace
}  // namespace kelbrin
