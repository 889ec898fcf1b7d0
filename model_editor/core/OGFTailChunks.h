#pragma once
// The chunks that follow a model's children chunk. The model carries them as one run of bytes
// (`Tail`); this splits that run into chunks so that one of them can be read, replaced, added
// or removed while every other keeps its bytes and its place.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "ChunkedFile.h"
#include "Result.h"

struct RTailChunk {
  std::int32_t Id = 0;
  std::size_t Start = 0;  // offset of the payload in the tail
  std::size_t Size = 0;   // payload bytes
};

// Splits `tail` into whole chunks. A tail that is not a run of whole chunks (a header cut
// short, a size running past the end) is refused with its message.
tavrin::Result SplitTailChunks(const TData& tail, std::vector<RTailChunk>& chunks);

// The payload bytes of `chunk` in `tail`.
TData TailChunkPayload(const TData& tail, const RTailChunk& chunk);

// One chunk of a rebuilt tail: either a chunk of the old tail, copied as it is, or new content.
struct RTailPart {
  std::int32_t Id = 0;
  const RTailChunk* Old = nullptr;  // copied whole when set
  TData Payload;                    // written with a fresh header otherwise
};

// The tail made of `parts`, in order.
TData JoinTailParts(const TData& oldTail, const std::vector<RTailPart>& parts);
