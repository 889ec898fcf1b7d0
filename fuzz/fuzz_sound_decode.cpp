// Arbitrary bytes, and damaged copies of the seed sounds, decoded for playing and drawn as a
// waveform. Nothing may crash or read outside the bytes; a decoded sound holds whole frames,
// within the cap, with the stream's channel count, and its picture has a row per channel.
#include <cmath>
#include <cstddef>
#include <cstdint>

#include "decoded_sound.h"
#include "fuzz_support.h"
#include "waveform.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace kelbrin;
  // A small cap keeps each run short; a long stream must stop at it.
  constexpr std::size_t kCap = 1 << 20;
  const DecodeResult result = DecodeSound(fuzz::Bytes(data, data + size), kCap);
  fuzz::Require(result.Sound.has_value() || !result.Problems.empty(),
                "a sound that cannot be decoded says why");
  if (!result.Sound) return 0;
  const DecodedSound& sound = *result.Sound;
  fuzz::Require(sound.Channels > 0 && sound.SampleRate > 0, "a decoded stream has its numbers");
  fuzz::Require(sound.Samples.size() % static_cast<std::size_t>(sound.Channels) == 0,
                "whole frames only");
  fuzz::Require(sound.Samples.size() <= kCap, "never more than the cap");
  const auto rows = WaveformPeaks(sound, 64);
  fuzz::Require(rows.size() == static_cast<std::size_t>(sound.Channels), "a row per channel");
  for (const auto& row : rows) {
    for (const PeakColumn& column : row) {
      fuzz::Require(!(column.High < column.Low), "a column's low is never above its high");
    }
  }
  return 0;
}
