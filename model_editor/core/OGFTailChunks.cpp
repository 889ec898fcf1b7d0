/*
 * Splits a tail into chunk records of id, payload offset and size, copies one payload out, and
 * rebuilds a tail from kept and new parts. SplitTailChunks has to run first. JoinTailParts copies
 * each kept chunk by stepping kChunkHeader bytes back from the Start recorded during the split, so
 * every Old pointer must come from splitting that same oldTail.
 */
#include "OGFTailChunks.h"

#include "ModelMessages.h"
#include "OGFFile.h"
#include "byte_utils/little_endian.h"

namespace {

// Each header is a 32-bit id followed by a 32-bit signed payload size, both little-endian.
constexpr std::size_t kChunkHeader = 8;

}  // namespace

tavrin::Result SplitTailChunks(const TData& tail, std::vector<RTailChunk>& chunks) {
  // On a refusal, `chunks` holds the records read before the bad chunk; an empty tail gives no
  // chunks.
  chunks.clear();
  std::size_t at = 0;
  while (at < tail.size()) {
    const std::size_t left = tail.size() - at;
    if (left < kChunkHeader) {
      return messages::Message(tavrin::kTailHeaderShort, left, at);
    }
    RTailChunk chunk;
    chunk.Id = byte_utils::ReadI32LE(&tail[at]);
    const std::int32_t size = byte_utils::ReadI32LE(&tail[at + 4]);
    // A negative size, or one larger than the bytes after the header, is refused. For example, 20
    // bytes left allow a size of at most 12.
    if (size < 0 || static_cast<std::uint64_t>(size) > left - kChunkHeader) {
      return messages::Message(tavrin::kTailChunkSize, OgfChunkName(chunk.Id), size,
                               left - kChunkHeader, at);
    }
    chunk.Start = at + kChunkHeader;
    chunk.Size = static_cast<std::size_t>(size);
    chunks.push_back(chunk);
    // `at` lands exactly on the next header, and a chunk that ends the tail stops the loop.
    at = chunk.Start + chunk.Size;
  }
  return {};
}

TData TailChunkPayload(const TData& tail, const RTailChunk& chunk) {
  const auto first = tail.begin() + static_cast<std::ptrdiff_t>(chunk.Start);
  return TData(first, first + static_cast<std::ptrdiff_t>(chunk.Size));
}

TData JoinTailParts(const TData& oldTail, const std::vector<RTailPart>& parts) {
  TData out;
  for (const RTailPart& part : parts) {
    if (part.Old != nullptr) {
      const auto first =
          oldTail.begin() + static_cast<std::ptrdiff_t>(part.Old->Start - kChunkHeader);
      out.insert(out.end(), first,
                 first + static_cast<std::ptrdiff_t>(part.Old->Size + kChunkHeader));
      continue;
    }
    // New content gets a fresh header built from Id and the payload's size.
    byte_utils::AppendU32LE(out, static_cast<std::uint32_t>(part.Id));
    byte_utils::AppendU32LE(out, static_cast<std::uint32_t>(part.Payload.size()));
    out.insert(out.end(), part.Payload.begin(), part.Payload.end());
  }
  return out;
}
