#pragma once
// Putting the default record in front of every user comment of a comment header.
#include <cstddef>
#include <cstdint>
#include <string>

#include "sound_file.h"

namespace kelbrin {

// Where the comment header's last lacing value and its comment count stand (file offsets).
struct InsertionPoint {
  std::size_t LastLacingOffset = 0;  // P: offset of the packet's last lacing value L
  std::size_t CommentsEnd = 0;       // E: just past the comment count field
  int32_t CommentCount = 0;          // C, already checked to be >= 0
};

// Inserts 28 bytes (length 24 and DefaultAttributes) at E, raising L by 28, or, when L + 28
// would not stay below 255, replacing L by the pair 255, L - 227 (one more segment).
// Returns false, changing nothing, when that extra segment does not fit (255 already).
// On success fills RecordOffset, FileSize, CommentPageLength and reports whether a lacing
// value was added.
bool InsertDefaultRecord(TSoundFile& file, const InsertionPoint& at, bool& addedLacingValue);

}  // namespace kelbrin
