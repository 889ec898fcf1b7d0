#pragma once
// A sound decoded whole into float samples, for playing and drawing it. Decoding uses the
// Vorbis reference library; damaged sounds decode as far as they can.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "messages/message.h"

namespace kelbrin {

struct DecodedSound {
  int Channels = 0;
  long SampleRate = 0;
  std::vector<float> Samples;  // interleaved, -1 .. 1

  std::size_t Frames() const {
    return Channels > 0 ? Samples.size() / static_cast<std::size_t>(Channels) : 0;
  }
};

struct DecodeResult {
  // Nothing when the stream could not be opened at all.
  std::optional<DecodedSound> Sound;
  // Why there is no sound, or what was wrong with the one there is.
  messages::Messages Problems;
};

// At most this many samples (all channels) are decoded: about twelve minutes of 44,100 Hz
// stereo; a longer sound is cut there.
inline constexpr std::size_t kMaxDecodedSamples = std::size_t{64} << 20;

[[nodiscard]] DecodeResult DecodeSound(const std::vector<uint8_t>& bytes,
                                       std::size_t maxSamples = kMaxDecodedSamples);
[[nodiscard]] DecodeResult DecodeSoundFile(const std::string& path);

}  // namespace kelbrin
