/*
 * Tests WaveformPeaks three ways: against a hand-made six-frame stereo sound whose per-column
 * peaks are worked out in advance, against input with nothing to draw, and against fixture sounds
 * that are encoded and then decoded in four shapes. Samples are interleaved, so frame f of channel
 * ch is at f * channels + ch.
 */
#include "waveform.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "sound_fixtures.h"

namespace kelbrin {

// For readable failures.
void PrintTo(const PeakColumn& column, std::ostream* out) {
  *out << "{" << column.Low << ", " << column.High << "}";
}

namespace {

// Two channels of six frames: the left rises, the right falls.
DecodedSound SixFrames() {
  DecodedSound sound;
  sound.Channels = 2;
  sound.SampleRate = 22050;
  // Pairs of left and right samples: the left channel reads 0.0 to 0.5 and the right reads 0.5,
  // 0.4, -0.3, -0.2, -0.1, -0.6.
  sound.Samples = {0.0f, 0.5f, 0.1f, 0.4f, 0.2f, -0.3f, 0.3f, -0.2f, 0.4f, -0.1f, 0.5f, -0.6f};
  return sound;
}

TEST(WaveformTest, EachColumnHoldsThePeaksOfItsFrames) {
  struct Case {
    const char* Name;
    int Columns;
    std::vector<PeakColumn> Left, Right;
  };
  // Frame ranges follow integer division: with four columns, column 1 starts at 1 * 6 / 4 = 1 and
  // ends at 2 * 6 / 4 = 3. With eight columns, column 1 starts at 6 / 8 = 0 and its end is raised
  // to 1, so it repeats frame 0.
  const Case cases[] = {
      {"one column", 1, {{0.0f, 0.5f}}, {{-0.6f, 0.5f}}},
      {"three columns of two frames",
       3,
       {{0.0f, 0.1f}, {0.2f, 0.3f}, {0.4f, 0.5f}},
       {{0.4f, 0.5f}, {-0.3f, -0.2f}, {-0.6f, -0.1f}}},
      {"four columns: frames 0, 1-2, 3, 4-5",
       4,
       {{0.0f, 0.0f}, {0.1f, 0.2f}, {0.3f, 0.3f}, {0.4f, 0.5f}},
       {{0.5f, 0.5f}, {-0.3f, 0.4f}, {-0.2f, -0.2f}, {-0.6f, -0.1f}}},
      {"more columns than frames: each shows the frame it falls on",
       8,
       {{0.0f, 0.0f}, {0.0f, 0.0f}, {0.1f, 0.1f}, {0.2f, 0.2f}, {0.3f, 0.3f}, {0.3f, 0.3f},
        {0.4f, 0.4f}, {0.5f, 0.5f}},
       {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.4f, 0.4f}, {-0.3f, -0.3f}, {-0.2f, -0.2f}, {-0.2f, -0.2f},
        {-0.1f, -0.1f}, {-0.6f, -0.6f}}},
  };
  for (const Case& c : cases) {
    const auto rows = WaveformPeaks(SixFrames(), c.Columns);
    // There is one row per channel whatever the column count.
    ASSERT_EQ(rows.size(), 2u) << c.Name;
    EXPECT_EQ(rows[0], c.Left) << c.Name;
    EXPECT_EQ(rows[1], c.Right) << c.Name;
  }
}

TEST(WaveformTest, NothingToDraw) {
  // With no samples there are zero frames, yet the single channel still gets its row.
  DecodedSound empty;
  empty.Channels = 1;
  const auto rows = WaveformPeaks(empty, 100);
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_TRUE(rows[0].empty());
  // Zero columns still yields one row per channel, so index 1 exists for the stereo sound.
  EXPECT_TRUE(WaveformPeaks(SixFrames(), 0)[1].empty());
}

// Encoded sounds of known length, rate and channels: one row per channel, and the columns
// together hold every sample's extremes.
TEST(WaveformTest, EncodedSoundsOfEachShape) {
  struct Case {
    int Channels;
    long Rate;
    double Seconds;
  };
  for (const Case& c : {Case{1, 22050, 0.5}, Case{2, 22050, 0.2}, Case{1, 44100, 1.0},
                        Case{2, 44100, 0.3}}) {
    testing::SoundFixtureOptions options;
    options.Channels = c.Channels;
    options.SampleRate = c.Rate;
    options.Seconds = c.Seconds;
    const DecodeResult decoded = DecodeSound(testing::MakeSoundFile(options));
    ASSERT_TRUE(decoded.Sound);
    const DecodedSound& sound = *decoded.Sound;
    // The decoded length must be the fixture's truncated length, for example 0.5 s at 22050 Hz
    // gives 11025 frames.
    ASSERT_EQ(sound.Frames(), static_cast<std::size_t>(c.Seconds * c.Rate));
    const auto rows = WaveformPeaks(sound, 300);
    ASSERT_EQ(rows.size(), static_cast<std::size_t>(c.Channels));
    for (int ch = 0; ch < c.Channels; ++ch) {
      // Every fixture has far more frames than 300, so each column covers at least one frame.
      ASSERT_EQ(rows[ch].size(), 300u);
      // Both this scan and the row scan start from 0, so the two extremes are compared on the same
      // footing.
      float low = 0.0f, high = 0.0f;
      for (std::size_t f = 0; f < sound.Frames(); ++f) {
        low = std::min(low, sound.Samples[f * c.Channels + ch]);
        high = std::max(high, sound.Samples[f * c.Channels + ch]);
      }
      float rowLow = 0.0f, rowHigh = 0.0f;
      for (const PeakColumn& column : rows[ch]) {
        EXPECT_LE(column.Low, column.High);
        rowLow = std::min(rowLow, column.Low);
        rowHigh = std::max(rowHigh, column.High);
      }
      // An exact float comparison holds because each column's peak is one of the very samples
      // scanned here.
      EXPECT_EQ(rowLow, low) << c.Channels << " channels, " << c.Rate << " Hz";
      EXPECT_EQ(rowHigh, high) << c.Channels << " channels, " << c.Rate << " Hz";
    }
  }
}

}  // namespace
}  // namespace kelbrin
