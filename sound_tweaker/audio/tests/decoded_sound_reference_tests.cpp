// The decoding checked against the reference decoder's program, oggdec, which writes 16-bit
// samples: every sample must be the decoded float as 16 bits, give or take the last bit.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "decoded_sound.h"
#include "sound_fixtures.h"

namespace kelbrin {
namespace {

// One fixture to encode: its channels, rate and length in seconds; Name also names the test case.
struct Case {
  const char* Name;
  int Channels;
  long SampleRate;
  double Seconds;
};

class DecodedAgainstOggdec : public ::testing::TestWithParam<Case> {};

TEST_P(DecodedAgainstOggdec, SameSamples) {
  const Case& c = GetParam();
  testing::SoundFixtureOptions options;
  options.Channels = c.Channels;
  options.SampleRate = c.SampleRate;
  options.Seconds = c.Seconds;
  options.Quality = 0.4f;
  const testing::Bytes file = testing::MakeSoundFile(options);
  testing::TempFolder folder;
  const std::string in = folder.Path() + "in.ogg";
  const std::string out = folder.Path() + "out.raw";
  testing::WriteWholeFile(in, file);
  // Raw, 16-bit, little-endian, signed.
  const std::string command = std::string(OGGDEC_PROGRAM) + " -Q -R -b 16 -e 0 -s 1 -o '" + out +
                              "' '" + in + "'";
  // Any non-zero status from the shell fails the case before comparing.
  ASSERT_EQ(std::system(command.c_str()), 0) << command;
  const testing::Bytes raw = testing::ReadWholeFile(out);

  const DecodeResult decoded = DecodeSound(file);
  ASSERT_TRUE(decoded.Sound);
  const std::vector<float>& samples = decoded.Sound->Samples;
  // Two bytes per reference sample, so the counts must match exactly before values are compared.
  ASSERT_EQ(raw.size(), samples.size() * 2);
  std::size_t off = 0;
  for (std::size_t i = 0; i < samples.size(); ++i) {
    // Each reference sample is rebuilt from its two little-endian bytes as a signed 16-bit value.
    const auto reference = static_cast<int16_t>(raw[2 * i] | raw[2 * i + 1] << 8);
    // Floats scale by 32768 and are clamped to the 16-bit range before rounding, so 1.0 becomes
    // 32767.
    const long ours = std::lround(std::clamp(samples[i] * 32768.0f, -32768.0f, 32767.0f));
    // A difference of one step is allowed; only larger ones are counted, and there must be none.
    if (std::abs(ours - reference) > 1) ++off;
  }
  EXPECT_EQ(off, 0u) << "samples further than one step from the reference decoder's";
}

// Mono and stereo at two rates; the lambda gives each case its readable name.
INSTANTIATE_TEST_SUITE_P(Sounds, DecodedAgainstOggdec,
                         ::testing::Values(Case{"mono_22050", 1, 22050, 0.5},
                                           Case{"stereo_22050", 2, 22050, 0.3},
                                           Case{"mono_44100", 1, 44100, 0.4},
                                           Case{"stereo_44100", 2, 44100, 1.0}),
                         [](const auto& info) { return std::string(info.param.Name); });

}  // namespace
}  // namespace kelbrin
