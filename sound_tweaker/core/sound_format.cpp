#include "sound_format.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <vector>

#include "byte_utils/little_endian.h"
#include "ogg_page.h"
#include "sound_format_messages.h"

namespace kelbrin {

namespace {

using byte_utils::ReadU32LE;

constexpr std::size_t kPageHeaderSize = 27;
constexpr std::size_t kIdentificationSize = 30;  // 0x01 "vorbis", version .. framing byte
// A page's greatest length: its header, 255 lacing values of 255 bytes each.
constexpr std::size_t kMaxPageSize = kPageHeaderSize + 255 + 255 * 255;
// The first look at the tail: the last page of a usual sound is well within it.
constexpr std::size_t kFirstTailRead = 4096;
// The identification page: its header, its lacing values and the header packet.
constexpr std::size_t kHeadRead = kPageHeaderSize + 255 + kIdentificationSize;

bool IsPageStart(const uint8_t* at) { return std::memcmp(at, "OggS", 4) == 0 && at[4] == 0; }

uint64_t ReadU64LE(const uint8_t* at) {
  return uint64_t{ReadU32LE(at)} | uint64_t{ReadU32LE(at + 4)} << 32;
}

// The whole length of the page at `at`, when its header and lacing values lie within `size`.
std::optional<std::size_t> PageLength(const uint8_t* at, std::size_t size) {
  if (size < kPageHeaderSize) return std::nullopt;
  const std::size_t segments = at[26];
  if (size < kPageHeaderSize + segments) return std::nullopt;
  std::size_t length = kPageHeaderSize + segments;
  for (std::size_t i = 0; i < segments; ++i) length += at[kPageHeaderSize + i];
  return length;
}

bool ChecksumIsRight(const uint8_t* page, std::size_t length) {
  std::vector<uint8_t> copy(page, page + length);
  std::memset(copy.data() + 22, 0, 4);
  return CalcPageCrc(copy.data(), copy.size()) == ReadU32LE(page + 22);
}

}  // namespace

std::optional<double> SoundFormat::Seconds() const {
  if (!SampleCount || SampleRate <= 0) return std::nullopt;
  return static_cast<double>(*SampleCount) / SampleRate;
}

std::optional<uint32_t> FirstPageSerial(const uint8_t* head, std::size_t size) {
  if (size < kPageHeaderSize || !IsPageStart(head)) return std::nullopt;
  return ReadU32LE(head + 14);
}

std::optional<SoundFormat> FormatFromFirstPage(const uint8_t* head, std::size_t size) {
  if (!FirstPageSerial(head, size)) return std::nullopt;
  const std::size_t segments = head[26];
  const std::size_t packet = kPageHeaderSize + segments;
  // The lacing table is read only once the page's bytes are known to hold it.
  if (segments == 0 || size < packet + kIdentificationSize) return std::nullopt;
  if (head[kPageHeaderSize] < kIdentificationSize) return std::nullopt;
  const uint8_t* id = head + packet;
  if (id[0] != 0x01 || std::memcmp(id + 1, "vorbis", 6) != 0 || ReadU32LE(id + 7) != 0) {
    return std::nullopt;
  }
  SoundFormat format;
  format.Channels = id[11];
  format.SampleRate = static_cast<int32_t>(ReadU32LE(id + 12));
  format.NominalBitrate = static_cast<int32_t>(ReadU32LE(id + 20));
  return format;
}

std::optional<int64_t> LastGranulePosition(const uint8_t* tail, std::size_t size,
                                           uint32_t serial) {
  if (size < kPageHeaderSize) return std::nullopt;
  // A page whose end lies before the next page found counts; the one found last in the
  // file wins. Pages that end no packet carry -1 and are stepped over.
  for (std::size_t at = size - kPageHeaderSize + 1; at-- > 0;) {
    const uint8_t* page = tail + at;
    if (!IsPageStart(page) || ReadU32LE(page + 14) != serial) continue;
    const auto length = PageLength(page, size - at);
    if (!length || *length > size - at || !ChecksumIsRight(page, *length)) continue;
    const uint64_t granule = ReadU64LE(page + 6);
    if (granule == std::numeric_limits<uint64_t>::max()) continue;
    if (granule > static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) return std::nullopt;
    return static_cast<int64_t>(granule);
  }
  return std::nullopt;
}

std::optional<SoundFormat> SoundFormatOfBytes(const uint8_t* bytes, std::size_t size) {
  auto format = FormatFromFirstPage(bytes, size);
  if (!format) return std::nullopt;
  const std::size_t tail = std::min(size, kMaxPageSize);
  format->SampleCount = LastGranulePosition(bytes + size - tail, tail, *FirstPageSerial(bytes, size));
  return format;
}

std::optional<int64_t> ReadSampleCount(platform::FileReader& file, uint32_t serial) {
  const uint64_t fileSize = file.Size();
  std::vector<uint8_t> tail;
  for (const std::size_t span : {kFirstTailRead, kMaxPageSize}) {
    const auto length = static_cast<std::size_t>(std::min<uint64_t>(fileSize, span));
    tail.resize(length);
    std::size_t got = 0;
    if (file.ReadAt(fileSize - length, tail.data(), length, got) != 0) return std::nullopt;
    const auto count = LastGranulePosition(tail.data(), got, serial);
    if (count || length == fileSize) return count;
  }
  return std::nullopt;
}

std::optional<SoundFormat> ReadSoundFormat(platform::FileReader& file) {
  uint8_t head[kHeadRead];
  std::size_t got = 0;
  if (file.ReadAt(0, head, sizeof head, got) != 0) return std::nullopt;
  auto format = FormatFromFirstPage(head, got);
  if (!format) return std::nullopt;
  format->SampleCount = ReadSampleCount(file, *FirstPageSerial(head, got));
  return format;
}

std::optional<SoundFormat> ReadSoundFormat(const std::string& path) {
  platform::FileReader file;
  if (file.Open(path, std::numeric_limits<uint64_t>::max()) != 0) return std::nullopt;
  return ReadSoundFormat(file);
}

messages::Messages FormatWarnings(const SoundFormat& format) {
  messages::Messages warnings;
  if (format.SampleRate != kEngineSampleRate) {
    warnings.emplace_back(kRateNotEngine, format.SampleRate);
  }
  if (format.Channels > 1) warnings.emplace_back(kNotMono, format.Channels);
  return warnings;
}

}  // namespace kelbrin
