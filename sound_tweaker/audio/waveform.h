#pragma once
// The picture of a sound: for each pixel column the lowest and highest sample of each channel
// among the frames the column covers.
#include <vector>

#include "decoded_sound.h"

namespace kelbrin {

struct PeakColumn {
  float Low = 0.0f;
  float High = 0.0f;
  bool operator==(const PeakColumn&) const = default;
};

// One row of `columns` columns per channel. Column c covers the frames from c * frames /
// columns up to the next column's first; a column narrower than a frame shows the frame it
// falls on. Empty rows for a sound without frames or no columns.
std::vector<std::vector<PeakColumn>> WaveformPeaks(const DecodedSound& sound, int columns);

}  // namespace kelbrin
