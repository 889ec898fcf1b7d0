#pragma once
// Walks a model file chunk by chunk, by id and size as the game reads it, and lists every place
// where a chunk does not tile its parent exactly: a chunk running past its parent's end, or
// bytes left at the end too few for a chunk header.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "byte_utils/little_endian.h"
#include "ogf_builder.h"

namespace ogf_testing {

namespace tiling_detail {

enum class Level { kFile, kChildren, kChild };

inline void Walk(const Bytes& file, std::size_t from, std::size_t to, Level level,
                 std::vector<std::string>& faults) {
  std::size_t at = from;
  while (at < to) {
    if (to - at < 8) {
      faults.push_back("at " + std::to_string(at) + ": " + std::to_string(to - at) +
                       " bytes before the parent's end " + std::to_string(to) +
                       ", too few for a chunk header");
      return;
    }
    const std::int32_t id = byte_utils::ReadI32LE(&file[at]);
    const std::uint32_t size = byte_utils::ReadU32LE(&file[at + 4]);
    const std::size_t payload = at + 8;
    if (size > to - payload) {
      faults.push_back("at " + std::to_string(at) + ": chunk id " + std::to_string(id) +
                       " of size " + std::to_string(size) + " runs past the parent's end " +
                       std::to_string(to));
      return;
    }
    const std::size_t end = payload + size;
    // The children chunk holds one chunk per child, and each child its own chunks.
    if (level == Level::kFile && id == 9) Walk(file, payload, end, Level::kChildren, faults);
    if (level == Level::kChildren) Walk(file, payload, end, Level::kChild, faults);
    at = end;
  }
}

}  // namespace tiling_detail

// The faults of `file`'s first `end` bytes (a tail that is not made of chunks lies behind
// `end`); empty when every chunk tiles its parent.
inline std::vector<std::string> TilingFaults(const Bytes& file, std::size_t end) {
  std::vector<std::string> faults;
  tiling_detail::Walk(file, 0, end < file.size() ? end : file.size(),
                      tiling_detail::Level::kFile, faults);
  return faults;
}

inline std::vector<std::string> TilingFaults(const Bytes& file) {
  return TilingFaults(file, file.size());
}

}  // namespace ogf_testing
