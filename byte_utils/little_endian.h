#pragma once
// 32-bit little-endian fields, as both file formats store their sizes, ids and checksums.
#include <cstdint>
#include <vector>

namespace byte_utils {

inline std::uint32_t ReadU32LE(const std::uint8_t* p) {
  return std::uint32_t{p[0]} | std::uint32_t{p[1]} << 8 | std::uint32_t{p[2]} << 16 |
         std::uint32_t{p[3]} << 24;
}

inline std::int32_t ReadI32LE(const std::uint8_t* p) {
  return static_cast<std::int32_t>(ReadU32LE(p));
}

inline void WriteU32LE(std::uint8_t* p, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<std::uint8_t>(value >> (8 * i));
}

inline void AppendU32LE(std::vector<std::uint8_t>& out, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

}  // namespace byte_utils
