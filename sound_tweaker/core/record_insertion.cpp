/*
 * Adds the default record as the first user comment by inserting 28 bytes right after the comment
 * count. It then patches the last lacing value, the segment count when a segment is added, the
 * comment count, and the file's offsets and sizes.
 */
#include "record_insertion.h"

#include "byte_utils/little_endian.h"
#include "ogg_page.h"
#include "sound_attributes.h"

namespace kelbrin {

namespace {

constexpr std::size_t kInsertedBytes = 4 + kRecordSize;  // length field and record
constexpr uint8_t kLargestFinalLacing = 226;             // L + 28 must stay below 255

}  // namespace

bool InsertDefaultRecord(TSoundFile& file, const InsertionPoint& at, bool& addedLacingValue) {
  std::vector<uint8_t>& data = file.FileBuffer;
  const std::size_t p = at.LastLacingOffset;
  const std::size_t e = at.CommentsEnd;
  const uint8_t last = data[p];
  // Example: L = 200 becomes 228 in place, but L = 230 would reach 258, so it turns into 255
  // followed by a new value of 3.
  const bool extra = last > kLargestFinalLacing;
  // This check comes before any write, so a full segment table leaves the buffer untouched.
  if (extra && data[kCommentSegmentCountOffset] == 255) return false;

  std::vector<uint8_t> comment(kInsertedBytes);
  byte_utils::WriteU32LE(comment.data(), static_cast<uint32_t>(kRecordSize));
  const auto record = AttributesToBytes(DefaultAttributes());
  std::copy(record.begin(), record.end(), comment.begin() + 4);

  data.insert(data.begin() + static_cast<std::ptrdiff_t>(e), comment.begin(), comment.end());
  if (extra) {
    // L becomes 255 and the rest, L + 28 - 255, goes into a new lacing value behind it.
    data.insert(data.begin() + static_cast<std::ptrdiff_t>(p + 1),
                static_cast<uint8_t>(last - 227));
    data[p] = 255;
    data[kCommentSegmentCountOffset] += 1;
  } else {
    data[p] = static_cast<uint8_t>(last + kInsertedBytes);
  }
  const std::size_t shift = extra ? 1 : 0;
  // The count field ends at E. A lacing value inserted at P + 1 lies before it, which moves the
  // field and the record one byte further on.
  byte_utils::WriteU32LE(&data[e - 4 + shift], static_cast<uint32_t>(at.CommentCount) + 1);

  const std::size_t grown = kInsertedBytes + shift;
  file.RecordOffset = e + shift + 4;
  file.FileSize += static_cast<int64_t>(grown);
  file.CommentPageLength += static_cast<int64_t>(grown);
  addedLacingValue = extra;
  return true;
}

}  // namespace kelbrin
