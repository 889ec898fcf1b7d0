// The checks and info lines of a freshly read sound file, on the bytes in memory only.
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "ogg_page.h"
#include "record_insertion.h"
#include "sound_file.h"

namespace kelbrin {

namespace {

constexpr const char* kLargeFileText = "Large file, reading just headers.";
constexpr const char* kNotOggText = "Not an Ogg file.";
constexpr const char* kNotOggSoundText = "Not a valid Ogg sound file.";
constexpr const char* kNoSegmentsText = "Not a valid Ogg sound file; no comment page segments.";
constexpr const char* kPageCutText = "Not a valid Ogg sound file; the comment page is cut short.";
constexpr const char* kBadHeaderCharText = " Invalid Ogg Vorbis comment header char: 0x";
constexpr const char* kHeaderCutText =
    "Not a valid Ogg Vorbis comment header; it is cut short or its lengths are out of range.";
constexpr const char* kHeaderSpansPagesText =
    "Comment header continues on the next page; it cannot be edited.";
constexpr const char* kNoRoomText =
    "Comment page has no room for another segment; the comment block cannot be inserted.";
constexpr const char* kBadCrcText = "File has a bad CRC checksum. Click Apply to fix.";
constexpr const char* kInsertedText =
    "Comment block inserted.  Adjust values and click Apply to fix.";
constexpr const char* kInsertedLacingLine = "  ** Inserted new segment lacing byte **";
constexpr uint8_t kCommentSignature[7] = {0x03, 'v', 'o', 'r', 'b', 'i', 's'};

uint32_t GetLE32(const uint8_t* p) {
  return uint32_t{p[0]} | uint32_t{p[1]} << 8 | uint32_t{p[2]} << 16 | uint32_t{p[3]} << 24;
}

int32_t GetSigned32(const uint8_t* p) { return static_cast<int32_t>(GetLE32(p)); }

std::string Hex8(uint32_t v) {
  // By hand: formatting through printf costs more than the rest of the line.
  constexpr char kDigits[] = "0123456789ABCDEF";
  std::string text(8, '0');
  for (int i = 7; i >= 0; --i, v >>= 4) text[static_cast<std::size_t>(i)] = kDigits[v & 0xFu];
  return text;
}

bool IsCapturePattern(const uint8_t* p) { return std::memcmp(p, "OggS", 4) == 0; }

void AddStreamLines(const uint8_t* d, std::vector<std::string>& lines) {
  const unsigned channels = d[39];
  lines.push_back("Number of channels:  " + std::to_string(channels) +
                  (channels > 1 ? " (* not for SoC *)" : " "));
  lines.push_back("Audio sample rate:     " + std::to_string(GetSigned32(d + 40)) + " Hz");
  lines.push_back("Nominal bitrate:           " + std::to_string(GetSigned32(d + 48)));
  lines.push_back("Min/max bitrate:           " + std::to_string(GetSigned32(d + 52)) + " / " +
                  std::to_string(GetSigned32(d + 44)));
}

// Stops the load with a report in the status strip.
SoundLoadResult& Stop(SoundLoadResult& result, const std::string& report) {
  result.AttrStatus = report;
  result.SelectFirstInfoLine = false;
  return result;
}

}  // namespace

SoundLoadResult LoadSoundBytes(std::vector<uint8_t> bytes, int64_t fileSize) {
  SoundLoadResult result;
  TSoundFile& file = result.File;
  file.FileSize = fileSize;
  file.ReadSize = fileSize;
  if (fileSize > kSizeLimit) {
    result.AttrStatus = kLargeFileText;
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

  if (size < 4 || !IsCapturePattern(&data[0])) return Stop(result, kNotOggText);
  if (size < kCommentPageStart + 4 || !IsCapturePattern(&data[kCommentPageStart])) {
    return Stop(result, kNotOggSoundText);
  }
  if (size <= kCommentSegmentCountOffset) return Stop(result, kPageCutText);
  const std::size_t segments = data[kCommentSegmentCountOffset];
  if (segments == 0) return Stop(result, kNoSegmentsText);

  const auto pageLength = CommentPageLength(data.data(), size);
  if (!pageLength || kCommentPageStart + *pageLength > size) return Stop(result, kPageCutText);
  file.CommentPageLength = static_cast<int64_t>(*pageLength);
  const std::size_t pageEnd = kCommentPageStart + *pageLength;

  result.InfoLines.reserve(12);  // every line a load can list, so the list grows only once
  AddStreamLines(data.data(), result.InfoLines);

  const uint32_t storedCrc = GetLE32(&data[kCommentCrcOffset]);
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
    if (body + k >= pageEnd) return Stop(result, kHeaderCutText);
    if (data[body + k] != kCommentSignature[k]) {
      char hex[3];
      std::snprintf(hex, sizeof hex, "%02X", data[body + k]);
      return Stop(result, std::string(kBadHeaderCharText) + hex);
    }
  }
  if (!packetEnds) return Stop(result, kHeaderSpansPagesText);
  const std::size_t packetEnd = body + packetLength;  // within the page by construction

  // Every length below is checked against the packet before it is followed.
  if (packetEnd < body + 11) return Stop(result, kHeaderCutText);
  const int32_t vendorLength = GetSigned32(&data[body + 7]);
  if (vendorLength < 0 || static_cast<uint64_t>(vendorLength) + 15 > packetEnd - body) {
    return Stop(result, kHeaderCutText);
  }
  file.CommentHeaderFound = true;
  if (vendorLength > 0) {
    result.InfoLines.push_back("Vendor:");
    const char* vendor = reinterpret_cast<const char*>(&data[body + 11]);
    result.InfoLines.push_back("  " + std::string(vendor, strnlen(vendor, vendorLength)));
  }
  const std::size_t countOffset = body + 11 + static_cast<std::size_t>(vendorLength);
  const int32_t commentCount = GetSigned32(&data[countOffset]);
  if (commentCount < 0) return Stop(result, kHeaderCutText);
  bool recordFound = false;
  if (commentCount > 0) {
    if (packetEnd < countOffset + 8) return Stop(result, kHeaderCutText);
    const uint32_t firstLength = GetLE32(&data[countOffset + 4]);
    if (firstLength == kRecordSize) {
      const std::size_t recordOffset = countOffset + 8;
      if (packetEnd < recordOffset + kRecordSize) return Stop(result, kHeaderCutText);
      if (GetSigned32(&data[recordOffset]) == kRecordVersion) {
        recordFound = true;
        file.RecordOffset = recordOffset;
        result.Record = RecordSource::Found;
        result.Attributes = AttributesFromBytes(&data[recordOffset]);
      }
    }
  }

  result.InfoLines.push_back("File size:                        " + std::to_string(file.FileSize) +
                             " bytes");
  const uint32_t computedCrc = CalcPageCrc(&data[kCommentPageStart], *pageLength);
  result.InfoLines.push_back("Comment CRC:           " + Hex8(storedCrc) + " (File)");
  result.InfoLines.push_back("Comment CRC:           " + Hex8(computedCrc) + " (Calculated)");
  result.StoredCrc = storedCrc;
  result.ComputedCrc = computedCrc;
  result.StatusText = " Read " + std::to_string(file.BytesRead) + " bytes. ";
  if (storedCrc != computedCrc) {
    result.CrcMismatch = true;
    result.WriteDue = true;
    result.AttrStatus = kBadCrcText;
  }

  if (!recordFound) {
    if (file.HeadersOnly) {
      return Stop(result, " File size > " + std::to_string(kSizeLimit) +
                              " bytes; not a GSC sound - it cannot be viewed/edited.");
    }
    // One more comment must still fit the signed count field.
    if (commentCount == INT32_MAX) return Stop(result, kHeaderCutText);
    InsertionPoint at;
    at.LastLacingOffset = lastLacing;
    at.CommentsEnd = countOffset + 4;
    at.CommentCount = commentCount;
    bool addedLacingValue = false;
    if (!InsertDefaultRecord(file, at, addedLacingValue)) return Stop(result, kNoRoomText);
    if (addedLacingValue) result.InfoLines.push_back(kInsertedLacingLine);
    result.InfoLines.push_back("New file size:                " + std::to_string(file.FileSize) +
                               " bytes (when saved)");
    result.Record = RecordSource::Inserted;
    result.Attributes = DefaultAttributes();
    result.WriteDue = true;
    result.AttrStatus = kInsertedText;
  }
  result.SelectFirstInfoLine = !result.InfoLines.empty();
  return result;
}

}  // namespace kelbrin
