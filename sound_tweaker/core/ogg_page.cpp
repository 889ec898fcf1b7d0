#include "ogg_page.h"

#include <array>

namespace kelbrin {

namespace {

constexpr std::array<uint32_t, 256> MakeCrcTable() {
  std::array<uint32_t, 256> table{};
  for (uint32_t i = 0; i < 256; ++i) {
    uint32_t r = i << 24;
    for (int bit = 0; bit < 8; ++bit) {
      r = (r & 0x80000000u) ? (r << 1) ^ 0x04C11DB7u : (r << 1);
    }
    table[i] = r;
  }
  return table;
}

constexpr std::array<uint32_t, 256> kCrcTable = MakeCrcTable();

}  // namespace

uint32_t CalcPageCrc(const uint8_t* bytes, std::size_t length) {
  uint32_t crc = 0;
  for (std::size_t i = 0; i < length; ++i) {
    crc = (crc << 8) ^ kCrcTable[((crc >> 24) ^ bytes[i]) & 0xFFu];
  }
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
