// The checks and facts of a freshly read sound file, on the bytes in memory only, step by step
// as the file is laid out: the two Ogg pages, the comment header packet on the second page,
// the comments within it and the record as the first of them.
#include <cstdint>
#include <cstring>
#include <optional>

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

// Why a step stopped the load; nothing when it went through.
using Stop = std::optional<messages::Message>;

constexpr uint8_t kCommentSignature[7] = {0x03, 'v', 'o', 'r', 'b', 'i', 's'};
constexpr std::size_t kSignatureLength = sizeof kCommentSignature;

bool IsCapturePattern(const uint8_t* p) { return std::memcmp(p, "OggS", 4) == 0; }

// The identification page's numbers (it is taken to be exactly 58 bytes long).
StreamFacts StreamFactsOf(const uint8_t* d) {
  StreamFacts facts;
  facts.Channels = d[39];
  facts.SampleRate = ReadI32LE(d + 40);
  facts.MaxBitrate = ReadI32LE(d + 44);
  facts.NominalBitrate = ReadI32LE(d + 48);
  facts.MinBitrate = ReadI32LE(d + 52);
  return facts;
}

// The pages: both begin with the capture pattern, and the comment page has segments and lies
// whole in the bytes read. Gives the comment page's length.
Stop CheckPages(const std::vector<uint8_t>& data, std::size_t& pageLength) {
  const std::size_t size = data.size();
  if (size < 4 || !IsCapturePattern(&data[0])) return messages::Message(kNotOggReport);
  if (size < kCommentPageStart + 4 || !IsCapturePattern(&data[kCommentPageStart])) {
    return messages::Message(kNotOggSoundReport);
  }
  if (size <= kCommentSegmentCountOffset) return messages::Message(kPageCutReport);
  if (data[kCommentSegmentCountOffset] == 0) return messages::Message(kNoSegmentsReport);
  const auto length = CommentPageLength(data.data(), size);
  if (!length || kCommentPageStart + *length > size) return messages::Message(kPageCutReport);
  pageLength = *length;
  return std::nullopt;
}

// Where the comment header packet lies on its page: it starts after the segment table and
// ends at the first lacing value below 255.
struct CommentPacket {
  std::size_t Body = 0;        // file offset of its first byte
  std::size_t Length = 0;      // the lacing values summed up to its end (or the page's end)
  std::size_t LastLacing = 0;  // file offset of the lacing value that ends it
  bool Ends = false;           // false: it continues on the next page
};

CommentPacket CommentPacketOf(const std::vector<uint8_t>& data) {
  const std::size_t segments = data[kCommentSegmentCountOffset];
  CommentPacket packet;
  packet.Body = kCommentSegmentTableOffset + segments;
  for (std::size_t i = 0; i < segments; ++i) {
    const std::size_t lacing = kCommentSegmentTableOffset + i;
    packet.Length += data[lacing];
    if (data[lacing] != 255) {
      packet.LastLacing = lacing;
      packet.Ends = true;
      break;
    }
  }
  return packet;
}

// The packet is a Vorbis comment header ending on this page.
Stop CheckCommentHeader(const std::vector<uint8_t>& data, const CommentPacket& packet,
                        std::size_t pageEnd) {
  for (std::size_t k = 0; k < kSignatureLength; ++k) {
    const std::size_t at = packet.Body + k;
    if (at >= pageEnd) return messages::Message(kHeaderCutReport);
    if (data[at] != kCommentSignature[k]) {
      return messages::Message(kBadHeaderCharReport, HexByte(data[at]));
    }
  }
  if (!packet.Ends) return messages::Message(kHeaderSpansPagesReport);
  return std::nullopt;
}

// The comment header's fields, each length checked against the packet before it is followed.
struct CommentFields {
  std::optional<std::string> Vendor;  // up to any zero byte; none when its length is 0
  std::size_t CountOffset = 0;        // file offset of the comment count
  int32_t Count = 0;
  std::optional<std::size_t> RecordOffset;  // the first comment, when it is a record
};

Stop ReadVendor(const std::vector<uint8_t>& data, const CommentPacket& packet,
                CommentFields& fields) {
  const std::size_t packetEnd = packet.Body + packet.Length;  // within the page by construction
  const std::size_t vendorAt = packet.Body + kSignatureLength + 4;
  if (packetEnd < vendorAt) return messages::Message(kHeaderCutReport);
  const int32_t vendorLength = ReadI32LE(&data[packet.Body + kSignatureLength]);
  if (vendorLength < 0 || static_cast<uint64_t>(vendorLength) + 15 > packet.Length) {
    return messages::Message(kHeaderCutReport);
  }
  if (vendorLength > 0) {
    const char* vendor = reinterpret_cast<const char*>(&data[vendorAt]);
    fields.Vendor = std::string(vendor, strnlen(vendor, static_cast<std::size_t>(vendorLength)));
  }
  fields.CountOffset = vendorAt + static_cast<std::size_t>(vendorLength);
  return std::nullopt;
}

// The comment count and the record: the first comment, when it is 24 bytes long and begins
// with the record's version.
Stop ReadRecordComment(const std::vector<uint8_t>& data, const CommentPacket& packet,
                       CommentFields& fields) {
  const std::size_t packetEnd = packet.Body + packet.Length;
  fields.Count = ReadI32LE(&data[fields.CountOffset]);
  if (fields.Count < 0) return messages::Message(kHeaderCutReport);
  if (fields.Count == 0) return std::nullopt;
  if (packetEnd < fields.CountOffset + 8) return messages::Message(kHeaderCutReport);
  if (ReadU32LE(&data[fields.CountOffset + 4]) != kRecordSize) return std::nullopt;
  const std::size_t recordOffset = fields.CountOffset + 8;
  if (packetEnd < recordOffset + kRecordSize) return messages::Message(kHeaderCutReport);
  if (ReadI32LE(&data[recordOffset]) == kRecordVersion) fields.RecordOffset = recordOffset;
  return std::nullopt;
}

// A file without a record gets the default one in memory, written by the next Apply.
Stop InsertRecord(SoundLoadResult& result, const CommentPacket& packet,
                  const CommentFields& fields) {
  TSoundFile& file = result.File;
  if (file.HeadersOnly) return messages::Message(kLargeNoRecordReport, kSizeLimit);
  // One more comment must still fit the signed count field.
  if (fields.Count == INT32_MAX) return messages::Message(kHeaderCutReport);
  InsertionPoint at;
  at.LastLacingOffset = packet.LastLacing;
  at.CommentsEnd = fields.CountOffset + 4;
  at.CommentCount = fields.Count;
  bool addedLacingValue = false;
  if (!InsertDefaultRecord(file, at, addedLacingValue)) return messages::Message(kNoRoomReport);
  result.Facts.LacingValueInserted = addedLacingValue;
  result.Facts.NewFileSize = file.FileSize;
  result.Record = RecordSource::Inserted;
  result.Attributes = DefaultAttributes();
  result.WriteDue = true;
  result.Report = messages::Message(kInsertedReport);
  return std::nullopt;
}

// The bytes a read of a file of `fileSize` delivers, as a load keeps them.
void TakeBytes(TSoundFile& file, std::vector<uint8_t>&& bytes, int64_t fileSize) {
  file.FileSize = fileSize;
  file.ReadSize = fileSize > kSizeLimit ? kHeadReadSize : fileSize;
  file.HeadersOnly = fileSize > kSizeLimit;
  if (file.ReadSize < 0) file.ReadSize = 0;
  if (bytes.size() > static_cast<uint64_t>(file.ReadSize)) {
    bytes.resize(static_cast<std::size_t>(file.ReadSize));
  }
  file.BytesRead = static_cast<int64_t>(bytes.size());
  file.FileBuffer = std::move(bytes);
}

SoundLoadResult& Stopped(SoundLoadResult& result, messages::Message report) {
  result.Report = std::move(report);
  result.SelectFirstInfoLine = false;
  return result;
}

}  // namespace

SoundLoadResult LoadSoundBytes(std::vector<uint8_t> bytes, int64_t fileSize) {
  SoundLoadResult result;
  TSoundFile& file = result.File;
  TakeBytes(file, std::move(bytes), fileSize);
  result.Facts.FileSize = fileSize;
  if (file.HeadersOnly) result.Report = messages::Message(kLargeFileReport);
  std::vector<uint8_t>& data = file.FileBuffer;

  std::size_t pageLength = 0;
  if (Stop stop = CheckPages(data, pageLength)) return Stopped(result, std::move(*stop));
  file.CommentPageLength = static_cast<int64_t>(pageLength);
  result.Facts.Stream = StreamFactsOf(data.data());
  // The checksum is computed over the page with its own field zeroed.
  const uint32_t storedCrc = ReadU32LE(&data[kCommentCrcOffset]);
  std::memset(&data[kCommentCrcOffset], 0, 4);

  const CommentPacket packet = CommentPacketOf(data);
  CommentFields fields;
  if (Stop stop = CheckCommentHeader(data, packet, kCommentPageStart + pageLength)) {
    return Stopped(result, std::move(*stop));
  }
  if (Stop stop = ReadVendor(data, packet, fields)) return Stopped(result, std::move(*stop));
  file.CommentHeaderFound = true;
  result.Facts.Vendor = fields.Vendor;
  if (Stop stop = ReadRecordComment(data, packet, fields)) return Stopped(result, std::move(*stop));
  if (fields.RecordOffset) {
    file.RecordOffset = fields.RecordOffset;
    result.Record = RecordSource::Found;
    result.Attributes = AttributesFromBytes(&data[*fields.RecordOffset]);
  }

  const uint32_t computedCrc = CalcPageCrc(&data[kCommentPageStart], pageLength);
  result.Facts.StoredCrc = storedCrc;
  result.Facts.ComputedCrc = computedCrc;
  result.ReadThrough = true;
  if (storedCrc != computedCrc) {
    result.CrcMismatch = true;
    result.WriteDue = true;
    result.Report = messages::Message(kBadCrcReport);
  }
  if (!fields.RecordOffset) {
    if (Stop stop = InsertRecord(result, packet, fields)) return Stopped(result, std::move(*stop));
  }
  result.SelectFirstInfoLine = true;  // the stream facts are listed
  return result;
}

}  // namespace kelbrin
