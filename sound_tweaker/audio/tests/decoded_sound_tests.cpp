/*
 * Checks DecodeSound and DecodeSoundFile on generated Vorbis fixtures: a whole sound keeps its
 * format and matches the fixture library's own decoding, a truncated one yields a matching prefix,
 * unusable input gives no sound with its reason, a low cap cuts and reports, and a missing file
 * reports the system's reason.
 */
#include "decoded_sound.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "sound_fixtures.h"

namespace kelbrin {
namespace {

using testing::Bytes;
using testing::SoundFixtureOptions;

// Fixture bytes for the given channels, rate and length, with other options at their defaults.
Bytes Sound(int channels, long rate, double seconds) {
  SoundFixtureOptions options;
  options.Channels = channels;
  options.SampleRate = rate;
  options.Seconds = seconds;
  return testing::MakeSoundFile(options);
}

// Joins the problems' English texts with newlines, for comparisons and failure output.
std::string Rendered(const messages::Messages& problems) {
  return messages::Render(problems, messages::Language::kEnglish, "\n");
}

TEST(DecodedSoundTest, KeepsTheStreamsRateChannelsAndLength) {
  const Bytes file = Sound(2, 44100, 0.5);
  const DecodeResult decoded = DecodeSound(file);
  ASSERT_TRUE(decoded.Sound) << Rendered(decoded.Problems);
  EXPECT_TRUE(decoded.Problems.empty()) << Rendered(decoded.Problems);
  EXPECT_EQ(decoded.Sound->Channels, 2);
  EXPECT_EQ(decoded.Sound->SampleRate, 44100);
  // Half a second at 44100 Hz is 22050 frames, whatever the channel count.
  EXPECT_EQ(decoded.Sound->Frames(), 22050u);
  EXPECT_EQ(decoded.Sound->Samples, *testing::DecodeSamples(file));
}

TEST(DecodedSoundTest, DamagedSoundsDecodeAsFarAsTheyCanOrAreRefused) {
  const Bytes whole = Sound(1, 22050, 6.0);
  const std::vector<float> all = DecodeSound(whole).Sound->Samples;

  // Cut short: the samples before the cut, the same as the whole sound's.
  const Bytes cut(whole.begin(), whole.begin() + static_cast<long>(whole.size() * 7 / 10));
  // The first 70% of the bytes; decoding ends early, and what it gives must equal the start of the
  // full decoding.
  const DecodeResult half = DecodeSound(cut);
  ASSERT_TRUE(half.Sound);
  ASSERT_GT(half.Sound->Samples.size(), 0u);
  ASSERT_LT(half.Sound->Samples.size(), all.size());
  EXPECT_TRUE(std::equal(half.Sound->Samples.begin(), half.Sound->Samples.end(), all.begin()));

  struct Refused {
    const char* Name;
    Bytes File;
    const char* Problem;
  };
  Bytes noVorbis = whole;
  // Changing this one byte must make the open fail with the no-Vorbis reason.
  noVorbis[29] = 'V';
  const Refused refused[] = {
      {"empty", {}, "The sound cannot be decoded: it holds no Vorbis stream."},
      {"not Ogg", Bytes(500, 'x'), "The sound cannot be decoded: it holds no Vorbis stream."},
      {"head only", Bytes(whole.begin(), whole.begin() + 40),
       "The sound cannot be decoded: it holds no Vorbis stream."},
      {"no Vorbis", noVorbis, "The sound cannot be decoded: it holds no Vorbis stream."},
  };
  for (const Refused& r : refused) {
    const DecodeResult result = DecodeSound(r.File);
    EXPECT_FALSE(result.Sound) << r.Name;
    EXPECT_EQ(Rendered(result.Problems), r.Problem) << r.Name;
  }
}

TEST(DecodedSoundTest, TooLongASoundIsCutAndSaysSo) {
  const Bytes file = Sound(2, 22050, 3.0);
  // A cap of 44100 samples over 2 channels allows 22050 frames, exactly 1 second at 22050 Hz.
  const DecodeResult result = DecodeSound(file, 2 * 22050);
  ASSERT_TRUE(result.Sound);
  EXPECT_EQ(result.Sound->Frames(), 22050u);
  EXPECT_EQ(Rendered(result.Problems),
            "The sound is too long to play whole: only its first 1 seconds are played.");
  const std::vector<float> all = *testing::DecodeSamples(file);
  EXPECT_TRUE(std::equal(result.Sound->Samples.begin(), result.Sound->Samples.end(), all.begin()));
}

TEST(DecodedSoundTest, FromAFileOrWhyNot) {
  testing::TempFolder folder;
  const Bytes file = Sound(1, 44100, 0.25);
  testing::WriteWholeFile(folder.Path() + "a.ogg", file);
  const DecodeResult read = DecodeSoundFile(folder.Path() + "a.ogg");
  ASSERT_TRUE(read.Sound);
  EXPECT_EQ(read.Sound->Samples, DecodeSound(file).Sound->Samples);

  const DecodeResult missing = DecodeSoundFile(folder.Path() + "missing.ogg");
  EXPECT_FALSE(missing.Sound);
  ASSERT_EQ(missing.Problems.size(), 1u);
  // Only the fixed start of the text is checked; the rest is the system's reason.
  EXPECT_EQ(Rendered(missing.Problems).rfind("The sound cannot be read: ", 0), 0u);
}

}  // namespace
}  // namespace kelbrin
