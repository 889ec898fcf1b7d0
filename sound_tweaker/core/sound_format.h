#pragma once
// The facts a sound modder checks first: sample rate, channels, nominal bitrate and length.
// Read cheaply: the identification header from the first page and the length from the
// granule position of the last page, found in the file's tail, so nothing in between is read.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "messages/message.h"
#include "platform/file_reader.h"

namespace kelbrin {

struct SoundFormat {
  int32_t SampleRate = 0;
  unsigned Channels = 0;
  int32_t NominalBitrate = 0;
  // Samples per channel at the end of the stream (the last page's granule position); nothing
  // when no last page of the stream was found in the tail.
  std::optional<int64_t> SampleCount;

  // The length in seconds, when both the sample count and a sample rate are known.
  std::optional<double> Seconds() const;
};

// The identification header of the first page. `head` holds the file's first `size` bytes.
// Nothing when the first page is not an Ogg page opening a Vorbis stream.
std::optional<SoundFormat> FormatFromFirstPage(const uint8_t* head, std::size_t size);

// The granule position of the last page of the stream `serial` that ends a packet, searched
// backwards in `tail`, the file's last `size` bytes. Only whole pages with a right checksum
// count. Nothing when none lies in the tail.
std::optional<int64_t> LastGranulePosition(const uint8_t* tail, std::size_t size, uint32_t serial);

// The serial number of the stream the first page opens, or nothing.
std::optional<uint32_t> FirstPageSerial(const uint8_t* head, std::size_t size);

// The last page's granule position of the stream `serial` in the file open in `file`, read
// from its tail: a few kilobytes, the whole span a page may take only when they hold none.
std::optional<int64_t> ReadSampleCount(platform::FileReader& file, uint32_t serial);

// The format of the file open in `file`: its first page, then its tail (a few kilobytes, more
// only when the last page is longer). Nothing when the first page is no Vorbis stream's; a
// read error also gives nothing.
std::optional<SoundFormat> ReadSoundFormat(platform::FileReader& file);
std::optional<SoundFormat> ReadSoundFormat(const std::string& path);

// The same on a whole file in memory (tests, fuzzing and the window's loaded copy).
std::optional<SoundFormat> SoundFormatOfBytes(const uint8_t* bytes, std::size_t size);

// What the engine's sound system expects and this sound is not: a sample rate other than
// 44,100 Hz, more than one channel (stereo). Empty when it fits.
[[nodiscard]] messages::Messages FormatWarnings(const SoundFormat& format);

inline constexpr int32_t kEngineSampleRate = 44100;

}  // namespace kelbrin
