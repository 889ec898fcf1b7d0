/*
 * Checks DistanceAttenuation and PlaybackGain against gains worked by hand: a table of distances
 * for one ordinary record, then records with odd volumes and ranges, each compared as floats
 * within a few units in the last place.
 */
#include "distance_falloff.h"

#include <gtest/gtest.h>

#include <limits>

namespace kelbrin {
namespace {

// The engine's falloff worked by hand for min 2, max 40 and a rolloff of 0.75:
// 2 / (2 + 0.75 * (d - 2)).
TEST(DistanceFalloffTest, GainAtEachDistance) {
  struct Case {
    float Distance;
    float Expected;
  };
  // Worked: at 10, 2 / (2 + 0.75 * 8) = 2 / 8; nearer than 2 gets full gain, beyond 40 none.
  const Case cases[] = {
      {0.0f, 1.0f},         {1.0f, 1.0f},          {2.0f, 1.0f},
      {4.0f, 2.0f / 3.5f},  {10.0f, 2.0f / 8.0f},  {22.0f, 2.0f / 17.0f},
      {40.0f, 2.0f / 30.5f}, {40.01f, 0.0f},       {1000.0f, 0.0f},
  };
  for (const Case& c : cases) {
    EXPECT_FLOAT_EQ(DistanceAttenuation(c.Distance, 2.0f, 40.0f), c.Expected) << c.Distance;
    // PlaybackGain is expected to scale the same gain by the volume, here 0.5.
    EXPECT_FLOAT_EQ(PlaybackGain(0.5f, c.Distance, 2.0f, 40.0f), 0.5f * c.Expected) << c.Distance;
  }
}

TEST(DistanceFalloffTest, UnusualRecords) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  struct Case {
    const char* Name;
    float Volume, Distance, MinDist, MaxDist;
    float Expected;
  };
  // At 102 with an infinite max: 2 / (2 + 0.75 * 100) = 2 / 77, so no cut-off applies.
  const Case cases[] = {
      {"volume above 1 is clamped", 3.0f, 1.0f, 2.0f, 40.0f, 1.0f},
      {"negative volume is silent", -1.0f, 1.0f, 2.0f, 40.0f, 0.0f},
      {"not-a-number volume is silent", nan, 1.0f, 2.0f, 40.0f, 0.0f},
      {"min 0: heard only at 0", 1.0f, 0.0f, 0.0f, 40.0f, 1.0f},
      {"min 0: silent beyond", 1.0f, 0.5f, 0.0f, 40.0f, 0.0f},
      {"max below min: full inside min", 1.0f, 1.0f, 5.0f, 3.0f, 1.0f},
      {"max below min: silent at min", 1.0f, 5.0f, 5.0f, 3.0f, 0.0f},
      {"endless max keeps falling", 1.0f, 102.0f, 2.0f, inf, 2.0f / 77.0f},
      {"not-a-number distance", 1.0f, nan, 2.0f, 40.0f, 0.0f},
  };
  for (const Case& c : cases) {
    EXPECT_FLOAT_EQ(PlaybackGain(c.Volume, c.Distance, c.MinDist, c.MaxDist), c.Expected)
        << c.Name;
  }
}

}  // namespace
}  // namespace kelbrin
