#include "ogg_page.h"

#include <array>

namespace kelbrin {

namespace {

constexpr uint32_t kPolynomial = 0x04C11DB7u;

// Slicing-by-8: kCrcTables[k][b] is the CRC of byte b followed by k zero bytes, so eight
// input bytes are folded in with eight independent look-ups instead of eight dependent ones.
using CrcTables = std::array<std::array<uint32_t, 256>, 8>;

constexpr CrcTables MakeCrcTables() {
  CrcTables tables{};
  for (uint32_t i = 0; i < 256; ++i) {
    uint32_t r = i << 24;
    for (int bit = 0; bit < 8; ++bit) r = (r & 0x80000000u) ? (r << 1) ^ kPolynomial : (r << 1);
    tables[0][i] = r;
  }
  for (std::size_t k = 1; k < tables.size(); ++k) {
    for (uint32_t i = 0; i < 256; ++i) {
      const uint32_t prev = tables[k - 1][i];
      tables[k][i] = (prev << 8) ^ tables[0][prev >> 24];
    }
  }
  return tables;
}

constexpr CrcTables kCrcTables = MakeCrcTables();

}  // namespace

uint32_t CalcPageCrc(const uint8_t* bytes, std::size_t length) {
  const auto& t = kCrcTables;
  uint32_t crc = 0;
  std::size_t i = 0;
  for (; i + 8 <= length; i += 8) {
    const uint8_t* p = bytes + i;
    // The register lines up with the first four bytes (most significant bit first).
    crc ^= uint32_t{p[0]} << 24 | uint32_t{p[1]} << 16 | uint32_t{p[2]} << 8 | uint32_t{p[3]};
    crc = t[7][crc >> 24] ^ t[6][(crc >> 16) & 0xFFu] ^ t[5][(crc >> 8) & 0xFFu] ^
          t[4][crc & 0xFFu] ^ t[3][p[4]] ^ t[2][p[5]] ^ t[1][p[6]] ^ t[0][p[7]];
  }
  for (; i < length; ++i) crc = (crc << 8) ^ t[0][((crc >> 24) ^ bytes[i]) & 0xFFu];
  return crc;
}

std::optional<std::size_t> CommentPageLength(const uint8_t* data, std::size_t size) {
  if (size <= kCommentSegmentCountOffset) return std::nullopt;
  const std::size_t segments = data[kCommentSegmentCountOffset];
  if (size < kCommentSegmentTableOffset + segments) return std::nullopt;
  std::size_t length = 27 + segments;
  for (std::size_t i = 0; i < segments; ++i) length += data[kCommentSegmentTableOffset + i];
  return length;
}

}  // namespace kelbrin
