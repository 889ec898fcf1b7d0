// The checks and facts of a freshly read sound file, on the bytes in memory only.
#include <cstdint>
#include <cstring>

#include "byte_utils/hex_text.h"
#include "byte_utils/little_endian.h"
#include "ogg_page.h"
#include "record_insertion.h"
#include "sound_file.h"
#include "sound_messages.h"

namespace kelbrin {

using byte_utils::HexByte;
using byte_utils::ReadI32LE;
using byte_utils::ReadU32LE;

namespace {

constexpr uint8_t kCommentSignature[7] = {0x03, 'v', 'o', 'r', 'b', 'i', 's'};

bool IsCapturePattern(const uint8_t* p) { return std::memcmp(p, "OggS", 4) == 0; }

StreamFacts StreamFactsOf(const uint8_t* d) {
  StreamFacts facts;
  facts.Channels = d[39];
  facts.SampleRate = ReadI32LE(d + 40);
  facts.MaxBitrate = ReadI32LE(d + 44);
  facts.NominalBitrate = ReadI32LE(d + 48);
  facts.MinBitrate = ReadI32LE(d + 52);
  return facts;
}

// Stops the load with its report.
SoundLoadResult& Stop(SoundLoadResult& result, messages::Message report) {
  result.Report = std::move(report);
  result.SelectFirstInfoLine = false;
  return result;
}

SoundLoadResult& Stop(SoundLoadResult& result, const messages::MessageForm& report) {
  return Stop(result, messages::Message(report));
}

}  // namespace

SoundLoadResult LoadSoundBytes(std::vector<uint8_t> bytes, int64_t fileSize) {
  SoundLoadResult result;
  TSoundFile& file = result.File;
  file.FileSize = fileSize;
  result.Facts.FileSize = fileSize;
  file.ReadSize = fileSize;
  if (fileSize > kSizeLimit) {
    result.Report = messages::Message(kLargeFileReport);
    file.HeadersOnly = true;
    file.ReadSize = kHeadReadSize;
  }
  if (file.ReadSize < 0) file.ReadSize = 0;
  if (bytes.size() > static_cast<uint64_t>(file.ReadSize)) {
    bytes.resize(static_cast<std::size_t>(file.ReadSize));
  }
  file.BytesRead = static_cast<int64_t>(bytes.size());
  file.FileBuffer = std::move(bytes);
  std::vector<uint8_t>& data = file.FileBuffer;
  const std::size_t size = data.size();

  if (size < 4 || !IsCapturePattern(&data[0])) return Stop(result, kNotOggReport);
  if (size < kCommentPageStart + 4 || !IsCapturePattern(&data[kCommentPageStart])) {
    return Stop(result, kNotOggSoundReport);
  }
  if (size <= kCommentSegmentCountOffset) return Stop(result, kPageCutReport);
  const std::size_t segments = data[kCommentSegmentCountOffset];
  if (segments == 0) return Stop(result, kNoSegmentsReport);

  const auto pageLength = CommentPageLength(data.data(), size);
  if (!pageLength || kCommentPageStart + *pageLength > size) return Stop(result, kPageCutReport);
  file.CommentPageLength = static_cast<int64_t>(*pageLength);
  const std::size_t pageEnd = kCommentPageStart + *pageLength;

  result.Facts.Stream = StreamFactsOf(data.data());

  const uint32_t storedCrc = ReadU32LE(&data[kCommentCrcOffset]);
  std::memset(&data[kCommentCrcOffset], 0, 4);

  // The comment header packet ends at the first lacing value below 255.
  const std::size_t table = kCommentSegmentTableOffset;
  std::size_t lastLacing = 0;
  std::size_t packetLength = 0;
  bool packetEnds = false;
  for (std::size_t i = 0; i < segments; ++i) {
    packetLength += data[table + i];
    if (data[table + i] != 255) {
      lastLacing = table + i;
      packetEnds = true;
      break;
    }
  }

  const std::size_t body = table + segments;
  for (std::size_t k = 0; k < sizeof kCommentSignature; ++k) {
    if (body + k >= pageEnd) return Stop(result, kHeaderCutReport);
    if (data[body + k] != kCommentSignature[k]) {
      return Stop(result, messages::Message(kBadHeaderCharReport, HexByte(data[body + k])));
    }
  }
  if (!packetEnds) return Stop(result, kHeaderSpansPagesReport);
  const std::size_t packetEnd = body + packetLength;  // within the page by construction

  // Every length below is checked against the packet before it is followed.
  if (packetEnd < body + 11) return Stop(result, kHeaderCutReport);
  const int32_t vendorLength = ReadI32LE(&data[body + 7]);
  if (vendorLength < 0 || static_cast<uint64_t>(vendorLength) + 15 > packetEnd - body) {
    return Stop(result, kHeaderCutReport);
  }
  file.CommentHeaderFound = true;
  if (vendorLength > 0) {
    const char* vendor = reinterpret_cast<const char*>(&data[body + 11]);
    result.Facts.Vendor = std::string(vendor, strnlen(vendor, vendorLength));
  }
  const std::size_t countOffset = body + 11 + static_cast<std::size_t>(vendorLength);
  const int32_t commentCount = ReadI32LE(&data[countOffset]);
  if (commentCount < 0) return Stop(result, kHeaderCutReport);
  bool recordFound = false;
  if (commentCount > 0) {
    if (packetEnd < countOffset + 8) return Stop(result, kHeaderCutReport);
    const uint32_t firstLength = ReadU32LE(&data[countOffset + 4]);
    if (firstLength == kRecordSize) {
      const std::size_t recordOffset = countOffset + 8;
      if (packetEnd < recordOffset + kRecordSize) return Stop(result, kHeaderCutReport);
      if (ReadI32LE(&data[recordOffset]) == kRecordVersion) {
        recordFound = true;
        file.RecordOffset = recordOffset;
        result.Record = RecordSource::Found;
        result.Attributes = AttributesFromBytes(&data[recordOffset]);
      }
    }
  }

  const uint32_t computedCrc = CalcPageCrc(&data[kCommentPageStart], *pageLength);
  result.Facts.StoredCrc = storedCrc;
  result.Facts.ComputedCrc = computedCrc;
  result.ReadThrough = true;
  if (storedCrc != computedCrc) {
    result.CrcMismatch = true;
    result.WriteDue = true;
    result.Report = messages::Message(kBadCrcReport);
  }

  if (!recordFound) {
    if (file.HeadersOnly) {
      return Stop(result, messages::Message(kLargeNoRecordReport, kSizeLimit));
    }
    // One more comment must still fit the signed count field.
    if (commentCount == INT32_MAX) return Stop(result, kHeaderCutReport);
    InsertionPoint at;
    at.LastLacingOffset = lastLacing;
    at.CommentsEnd = countOffset + 4;
    at.CommentCount = commentCount;
    bool addedLacingValue = false;
    if (!InsertDefaultRecord(file, at, addedLacingValue)) return Stop(result, kNoRoomReport);
    result.Facts.LacingValueInserted = addedLacingValue;
    result.Facts.NewFileSize = file.FileSize;
    result.Record = RecordSource::Inserted;
    result.Attributes = DefaultAttributes();
    result.WriteDue = true;
    result.Report = messages::Message(kInsertedReport);
  }
  result.SelectFirstInfoLine = true;  // the stream facts are listed
  return result;
}

}  // namespace kelbrin
