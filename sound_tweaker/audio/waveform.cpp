/*
 * Divides a sound's frames into evenly spaced columns and records, per channel, the lowest and
 * highest sample among each column's frames. Interleaved samples are read at frame * channels +
 * channel.
 */
#include "waveform.h"

#include <algorithm>

namespace kelbrin {

std::vector<std::vector<PeakColumn>> WaveformPeaks(const DecodedSound& sound, int columns) {
  const std::size_t frames = sound.Frames();
  // A negative channel count counts as zero, which gives no rows.
  const auto channels = static_cast<std::size_t>(std::max(sound.Channels, 0));
  std::vector<std::vector<PeakColumn>> rows(channels);
  if (frames == 0 || columns <= 0) return rows;
  const auto count = static_cast<std::size_t>(columns);
  for (auto& row : rows) row.resize(count);
  for (std::size_t c = 0; c < count; ++c) {
    // Integer division spreads the frames, for example 6 frames over 4 columns start at 0, 1, 3
    // and 4.
    const std::size_t first = std::min(c * frames / count, frames - 1);
    // A column narrower than one frame is widened to cover its first frame.
    const std::size_t end = std::max(first + 1, (c + 1) * frames / count);
    for (std::size_t ch = 0; ch < channels; ++ch) {
      float low = sound.Samples[first * channels + ch];
      float high = low;
      for (std::size_t f = first + 1; f < end; ++f) {
        const float v = sound.Samples[f * channels + ch];
        low = std::min(low, v);
        high = std::max(high, v);
      }
      rows[ch][c] = {low, high};
    }
  }
  return rows;
}

}  // namespace kelbrin
