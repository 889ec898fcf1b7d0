#pragma once
// The chunks of one level of a model held in memory, found as the game finds them: by id, the
// first one in order. A chunk whose size runs past its data is damaged and named in a message;
// nothing is read outside the bytes given.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "messages/message.h"

namespace tavrin {

using ByteSpan = std::span<const std::uint8_t>;

struct ChunkSpan {
  std::uint32_t id = 0;
  ByteSpan payload;
};

// The place of a chunk for messages: "OGF_VERTICES", "OGF_CHILDREN[2] OGF_VERTICES".
std::string ChunkPlace(const std::string& visualPlace, std::uint32_t id);
// The place of child `index` inside the children chunk of the visual at `visualPlace`.
std::string ChildPlace(const std::string& visualPlace, std::size_t index);

enum class ChunkSearch { kFound, kMissing, kDamaged };

// Looks for chunk `id` among the chunks that fill `data`. kDamaged: a chunk met on the way (or
// the one sought) runs past the end; the message names it. Fewer bytes than a chunk header
// after the last chunk are passed over.
ChunkSearch FindChunk(ByteSpan data, std::uint32_t id, const std::string& visualPlace,
                      ByteSpan& payload, messages::Messages& problems);

// The children in chunk OGF_CHILDREN (`childrenPlace`), each a chunk numbered from 0, in
// order; false (with a message) when one runs past the end or a header is cut short.
bool SplitChildChunks(ByteSpan data, const std::string& childrenPlace,
                      std::vector<ChunkSpan>& chunks, messages::Messages& problems);

// Little-endian fields read in order from one chunk's payload, each with its bound test.
class ChunkCursor {
 public:
  ChunkCursor(ByteSpan payload, std::string place) : data_(payload), place_(std::move(place)) {}

  // Each returns false and adds a message naming the chunk when the bytes run out.
  bool U16(std::uint16_t& value, messages::Messages& problems);
  bool U32(std::uint32_t& value, messages::Messages& problems);
  bool String(std::string& value, messages::Messages& problems);
  bool Skip(std::uint64_t count, messages::Messages& problems);
  // Whether `count` items of `size` bytes are left, with the message when not.
  bool HasItems(std::uint64_t count, std::uint64_t size, messages::Messages& problems) const;

  ByteSpan Rest() const { return data_.subspan(at_); }
  const std::string& Place() const { return place_; }

 private:
  ByteSpan data_;
  std::size_t at_ = 0;
  std::string place_;
};

float FloatAt(const std::uint8_t* bytes);
std::uint16_t U16At(const std::uint8_t* bytes);

}  // namespace tavrin
