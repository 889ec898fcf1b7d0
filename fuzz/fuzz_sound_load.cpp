// Arbitrary bytes as a sound file, read whole and as the head of a file above the size limit.
// Nothing may crash or read outside the bytes; what the load reports must be consistent, and a
// default record it inserts must be found again in the copy it would write.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "fuzz_support.h"
#include "ogg_page.h"
#include "sound_attributes.h"
#include "sound_file.h"

namespace {

using fuzz::Require;
using namespace kelbrin;

bool SameRecordBytes(const TSoundAttributes& a, const TSoundAttributes& b) {
  return AttributesToBytes(a) == AttributesToBytes(b);
}

// The copy a load made differs from the bytes read at most in the checksum field, which is
// zeroed once the load has reached the checksum.
bool SameExceptChecksum(const fuzz::Bytes& copy, const fuzz::Bytes& read) {
  if (copy.size() != read.size()) return false;
  bool fieldKept = true;
  bool fieldZeroed = true;
  for (std::size_t i = 0; i < copy.size(); ++i) {
    if (i >= kCommentCrcOffset && i < kCommentCrcOffset + 4) {
      fieldKept = fieldKept && copy[i] == read[i];
      fieldZeroed = fieldZeroed && copy[i] == 0;
    } else if (copy[i] != read[i]) {
      return false;
    }
  }
  return fieldKept || fieldZeroed;
}

void CheckInsertedRecordIsFound(const SoundLoadResult& loaded) {
  TSoundFile written = loaded.File;
  Require(StampRecord(written, DefaultAttributes()), "an inserted record can be stamped");
  const SoundLoadResult again = LoadSoundBytes(written.FileBuffer, written.FileSize);
  Require(again.Record == RecordSource::Found, "an inserted record is found in the copy");
  Require(SameRecordBytes(again.Attributes, DefaultAttributes()), "the inserted record reads back");
  Require(!again.CrcMismatch, "the stamped copy has a right checksum");
  Require(again.File.FileSize == written.FileSize, "the copy keeps its size");
}

void CheckLoad(const fuzz::Bytes& read, std::int64_t fileSize) {
  const SoundLoadResult loaded = LoadSoundBytes(read, fileSize);
  const TSoundFile& file = loaded.File;
  const bool large = fileSize > kSizeLimit;
  Require(file.HeadersOnly == large, "only a file above the limit is read in its head");
  const std::size_t expectRead =
      large ? std::min<std::size_t>(read.size(), kHeadReadSize) : read.size();
  Require(file.BytesRead == static_cast<std::int64_t>(expectRead), "bytes read are counted");
  if (large) Require(!file.CanWrite(), "a head alone is never written");
  if (!file.CommentHeaderFound)
    Require(loaded.Record == RecordSource::None, "no header, no record");
  Require(loaded.CrcMismatch ==
              (loaded.Facts.StoredCrc && loaded.Facts.ComputedCrc && *loaded.Facts.StoredCrc != *loaded.Facts.ComputedCrc),
          "a checksum mismatch is reported exactly when the checksums differ");
  Require(loaded.WriteDue == (loaded.CrcMismatch || loaded.Record == RecordSource::Inserted),
          "a write is due for a bad checksum or an inserted record");

  if (file.RecordOffset) {
    Require(*file.RecordOffset + kRecordSize <= file.FileBuffer.size(), "the record lies inside");
    Require(SameRecordBytes(AttributesFromBytes(&file.FileBuffer[*file.RecordOffset]),
                            loaded.Attributes),
            "the record shown is the record at its offset");
  }
  if (file.CanWrite()) {
    const auto pageLength = CommentPageLength(file.FileBuffer.data(), file.FileBuffer.size());
    Require(pageLength && static_cast<std::int64_t>(*pageLength) == file.CommentPageLength,
            "the comment page length matches the copy");
  }

  switch (loaded.Record) {
    case RecordSource::None:
    case RecordSource::Found:
      Require(file.FileSize == fileSize, "a load without insertion keeps the size");
      Require(SameExceptChecksum(
                  file.FileBuffer,
                  fuzz::Bytes(read.begin(), read.begin() + static_cast<long>(expectRead))),
              "a load without insertion changes only the checksum field");
      break;
    case RecordSource::Inserted: {
      const std::int64_t grown = file.FileSize - fileSize;
      Require(!large && (grown == 28 || grown == 29), "an insertion adds 28 or 29 bytes");
      Require(file.FileBuffer.size() == static_cast<std::size_t>(file.FileSize),
              "the copy holds the whole grown file");
      Require(SameRecordBytes(loaded.Attributes, DefaultAttributes()), "the default is inserted");
      CheckInsertedRecordIsFound(loaded);
      break;
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const fuzz::Bytes read(data, data + size);
  CheckLoad(read, static_cast<std::int64_t>(size));
  // The same bytes as the head of files above the limit, of sizes up to beyond 32 bits.
  const std::int64_t spread = size > 0 ? data[size - 1] : 0;
  CheckLoad(read, kSizeLimit + 1 + spread * 0x3000001LL);
  return 0;
}
