#pragma once
// Fixed positions of the first two Ogg pages and the Ogg page checksum.
// The identification page is taken to be exactly 58 bytes, so the comment page starts at 58.
#include <cstddef>
#include <cstdint>
#include <optional>

namespace kelbrin {

inline constexpr std::size_t kCommentPageStart = 58;           // "OggS" of the comment page
inline constexpr std::size_t kCommentCrcOffset = 80;           // its CRC field (58 + 22), uint32 LE
inline constexpr std::size_t kCommentSegmentCountOffset = 84;  // its segment count n (58 + 26)
inline constexpr std::size_t kCommentSegmentTableOffset = 85;  // its n lacing values (58 + 27)

// CRC-32 of the Ogg bitstream format: polynomial 0x04C11DB7, not reflected, initial value 0,
// no final XOR. A length of 0 yields 0.
uint32_t CalcPageCrc(const uint8_t* bytes, std::size_t length);

// Length of the whole comment page: 27 + n + the sum of its n lacing values.
// `data` holds `size` bytes of the file from its first byte. Returns nothing when the segment
// count or the segment table lies beyond `size`; never reads past `size`.
// (Whether the page itself fits in `size` is for the caller to check.)
std::optional<std::size_t> CommentPageLength(const uint8_t* data, std::size_t size);

}  // namespace kelbrin
