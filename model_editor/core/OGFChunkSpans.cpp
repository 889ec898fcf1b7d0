/*
 * Walks chunks held in a byte span, each an 8-byte header (a little-endian 32-bit id, then a
 * 32-bit payload size) followed by its payload. ChunkAt reads one header and bounds its payload.
 * FindChunk and SplitChildChunks step from chunk to chunk with it: the first stops at the first
 * matching id, the second collects every child. ChunkCursor then reads fields in order from one
 * payload, testing each read against the bytes left. Every problem is appended to the caller's
 * list with the chunk's place, and nothing is read outside the span.
 */
#include "OGFChunkSpans.h"

#include <bit>
#include <cstring>

#include "ModelSceneTexts.h"
#include "OGFFile.h"
#include "byte_utils/little_endian.h"

namespace tavrin {

// An empty place gives the bare name, such as "OGF_VERTICES". An id above INT32_MAX turns negative
// in the cast and is printed as a number, so 0xFFFFFFFF shows as "-1".
std::string ChunkPlace(const std::string& visualPlace, std::uint32_t id) {
  const std::string name = OgfChunkName(static_cast<std::int32_t>(id));
  return visualPlace.empty() ? name : visualPlace + " " + name;
}

std::string ChildPlace(const std::string& visualPlace, std::size_t index) {
  // 9 is the children chunk id, so child 2 of the top visual is "OGF_CHILDREN[2]".
  return ChunkPlace(visualPlace, 9) + "[" + std::to_string(index) + "]";
}

namespace {

// The id and the size, four bytes each.
constexpr std::size_t kChunkHeaderBytes = 8;

// The chunk whose header starts at `at`: false when the header is cut short (`cutShort`) or
// the payload runs past the end (a message naming it as `nameOf` says).
template <typename NameOf>
bool ChunkAt(ByteSpan data, std::size_t at, NameOf nameOf, ChunkSpan& chunk, bool& cutShort,
             messages::Messages& problems) {
  // Callers loop only while at < data.size(), so this cannot wrap.
  const std::size_t left = data.size() - at;
  cutShort = left < kChunkHeaderBytes;
  if (cutShort) return false;
  chunk.id = byte_utils::ReadU32LE(data.data() + at);
  const std::uint64_t size = byte_utils::ReadU32LE(data.data() + at + 4);
  // left is at least 8 here, so the subtraction is safe. For example, with left 20 and size 16, 16
  // > 12, so the chunk runs past the end and the message carries 16 and 12.
  if (size > left - kChunkHeaderBytes) {
    problems.emplace_back(kSceneChunkPastEnd, nameOf(chunk.id), size, left - kChunkHeaderBytes);
    return false;
  }
  // The cast cannot truncate, since size was just bounded by the span's own size.
  chunk.payload = data.subspan(at + kChunkHeaderBytes, static_cast<std::size_t>(size));
  return true;
}

}  // namespace

// The first chunk with the id wins, and a damaged chunk before it ends the search.
ChunkSearch FindChunk(ByteSpan data, std::uint32_t id, const std::string& visualPlace,
                      ByteSpan& payload, messages::Messages& problems) {
  std::size_t at = 0;
  while (at < data.size()) {
    ChunkSpan chunk;
    bool cutShort = false;
    const auto nameOf = [&](std::uint32_t found) { return ChunkPlace(visualPlace, found); };
    if (!ChunkAt(data, at, nameOf, chunk, cutShort, problems)) {
      // A few bytes after the last chunk hold no chunk; the editor keeps them as they are.
      return cutShort ? ChunkSearch::kMissing : ChunkSearch::kDamaged;
    }
    if (chunk.id == id) {
      payload = chunk.payload;
      return ChunkSearch::kFound;
    }
    // The payload was bounded by the bytes left, so at never passes data.size().
    at += kChunkHeaderBytes + chunk.payload.size();
  }
  return ChunkSearch::kMissing;
}

// Unlike FindChunk, leftover bytes too short for a header are an error here. For example, 3 bytes
// left at offset 100 of 103 report 108 against 103.
bool SplitChildChunks(ByteSpan data, const std::string& childrenPlace,
                      std::vector<ChunkSpan>& chunks, messages::Messages& problems) {
  chunks.clear();
  std::size_t at = 0;
  while (at < data.size()) {
    ChunkSpan chunk;
    bool cutShort = false;
    // Children are named by their id as a number, because child ids are child indexes, not chunk
    // kinds.
    const auto nameOf = [&](std::uint32_t number) {
      return childrenPlace + "[" + std::to_string(number) + "]";
    };
    if (!ChunkAt(data, at, nameOf, chunk, cutShort, problems)) {
      if (cutShort) {
        problems.emplace_back(kSceneChunkCutShort, childrenPlace, at + kChunkHeaderBytes,
                              data.size());
      }
      return false;
    }
    chunks.push_back(chunk);
    at += kChunkHeaderBytes + chunk.payload.size();
  }
  return true;
}

bool ChunkCursor::HasItems(std::uint64_t count, std::uint64_t size,
                           messages::Messages& problems) const {
  const std::uint64_t left = data_.size() - at_;
  // count and size are at most 32-bit each, so the product fits in 64 bits.
  if (count * size <= left) return true;
  // The reported offset is where the read would have ended: at_ 10, 3 items of 4 bytes and 16
  // bytes of data report 22 against 16.
  problems.emplace_back(kSceneChunkCutShort, place_, count * size + at_, data_.size());
  return false;
}

bool ChunkCursor::Skip(std::uint64_t count, messages::Messages& problems) {
  if (!HasItems(count, 1, problems)) return false;
  at_ += static_cast<std::size_t>(count);
  return true;
}

bool ChunkCursor::U16(std::uint16_t& value, messages::Messages& problems) {
  if (!HasItems(1, 2, problems)) return false;
  value = U16At(data_.data() + at_);
  at_ += 2;
  return true;
}

bool ChunkCursor::U32(std::uint32_t& value, messages::Messages& problems) {
  if (!HasItems(1, 4, problems)) return false;
  value = byte_utils::ReadU32LE(data_.data() + at_);
  at_ += 4;
  return true;
}

bool ChunkCursor::String(std::string& value, messages::Messages& problems) {
  const ByteSpan rest = Rest();
  // An empty rest is tested first, so memchr never gets a possibly null pointer. With no zero byte
  // found, at_ stays where it was.
  const void* zero = rest.empty() ? nullptr : std::memchr(rest.data(), 0, rest.size());
  if (zero == nullptr) {
    problems.emplace_back(kSceneStringNoZero, place_);
    return false;
  }
  const auto length = static_cast<std::size_t>(static_cast<const std::uint8_t*>(zero) - rest.data());
  value.assign(reinterpret_cast<const char*>(rest.data()), length);
  // The terminating zero is consumed but not stored.
  at_ += length + 1;
  return true;
}

float FloatAt(const std::uint8_t* bytes) {
  // The four little-endian bytes are reinterpreted as a float whatever the host's byte order.
  return std::bit_cast<float>(byte_utils::ReadU32LE(bytes));
}

std::uint16_t U16At(const std::uint8_t* bytes) {
  // The low byte comes first: {0x34, 0x12} gives 0x1234.
  return static_cast<std::uint16_t>(bytes[0] | bytes[1] << 8);
}

}  // namespace tavrin
