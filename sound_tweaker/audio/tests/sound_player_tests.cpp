// Playing through SDL2's file-writing output ("disk"), never a real device: what reaches the
// output is read back from its file.
#include "sound_player.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <thread>

#include "sound_fixtures.h"

namespace kelbrin {
namespace {

DecodedSound Ramp(int channels, std::size_t frames) {
  DecodedSound sound;
  sound.Channels = channels;
  sound.SampleRate = 22050;
  for (std::size_t i = 0; i < frames * static_cast<std::size_t>(channels); ++i) {
    sound.Samples.push_back(static_cast<float>(i % 200) / 100.0f - 1.0f);
  }
  return sound;
}

TEST(SoundPlayerTest, MixScalesTheSamplesAndFillsSilencePastTheEnd) {
  const DecodedSound sound = Ramp(2, 10);
  struct Case {
    const char* Name;
    std::size_t From, Frames;
    float Gain;
    std::size_t Played;
  };
  const Case cases[] = {
      {"within", 2, 4, 0.5f, 4},
      {"across the end", 8, 5, 0.25f, 2},
      {"past the end", 10, 3, 1.0f, 0},
      {"far past the end", 400, 3, 1.0f, 0},
      {"silent gain", 0, 10, 0.0f, 10},
  };
  for (const Case& c : cases) {
    std::vector<float> out(c.Frames * 2, 7.0f);
    EXPECT_EQ(MixFrames(sound, c.From, c.Gain, out.data(), c.Frames), c.Played) << c.Name;
    for (std::size_t i = 0; i < out.size(); ++i) {
      const float expected = i < c.Played * 2 ? sound.Samples[c.From * 2 + i] * c.Gain : 0.0f;
      EXPECT_EQ(out[i], expected) << c.Name << ", sample " << i;
    }
  }
}

// Until the output has passed the end; no time limit of its own (the test run has one).
void WaitForTheEnd(const SoundPlayer& player) {
  while (player.IsPlaying()) std::this_thread::sleep_for(std::chrono::milliseconds(2));
}

TEST(SoundPlayerTest, PlaysTheSamplesAtTheGainThroughTheOutput) {
#ifdef _WIN32
  // SDL's file-writing output of the Windows build does not take its file from
  // SDL_DISKAUDIOFILE (under wine it wrote to a file named "1"); until that is sorted out the
  // samples are checked on Linux only.
  GTEST_SKIP() << "SDL's file-writing output ignores SDL_DISKAUDIOFILE in the Windows build";
#endif
  testing::TempFolder folder;
  const std::string out = folder.Path() + "output.raw";
  SDL_setenv("SDL_AUDIODRIVER", "disk", 1);
  SDL_setenv("SDL_DISKAUDIOFILE", out.c_str(), 1);
  SDL_setenv("SDL_DISKAUDIODELAY", "1", 1);

  testing::SoundFixtureOptions options;
  options.Channels = 2;
  options.SampleRate = 44100;
  options.Seconds = 0.2;
  const auto sound =
      std::make_shared<const DecodedSound>(*DecodeSound(testing::MakeSoundFile(options)).Sound);
  {
    SoundPlayer player;
    const auto problem = player.Play(sound, 0.3f);
    ASSERT_FALSE(problem) << messages::Render(*problem, messages::Language::kEnglish);
    WaitForTheEnd(player);
    EXPECT_EQ(player.Position(), sound->Frames());
    player.Stop();
    EXPECT_FALSE(player.IsPlaying());
  }
  const testing::Bytes raw = testing::ReadWholeFile(out);
  const std::size_t count = raw.size() / sizeof(float);
  ASSERT_GE(count, sound->Samples.size());
  std::vector<float> written(count);
  std::memcpy(written.data(), raw.data(), count * sizeof(float));
  for (std::size_t i = 0; i < count; ++i) {
    const float expected = i < sound->Samples.size() ? sound->Samples[i] * 0.3f : 0.0f;
    ASSERT_EQ(written[i], expected) << "sample " << i;
  }
}

TEST(SoundPlayerTest, NoOutputSaysSo) {
  SDL_setenv("SDL_AUDIODRIVER", "no-such-output", 1);
  SoundPlayer player;
  const auto problem = player.Play(std::make_shared<const DecodedSound>(Ramp(1, 100)), 1.0f);
  ASSERT_TRUE(problem);
  EXPECT_EQ(messages::Render(*problem, messages::Language::kEnglish).rfind("No audio output to play on: ", 0),
            0u);
  EXPECT_FALSE(player.IsPlaying());
  player.Stop();  // nothing to stop: no harm
}

}  // namespace
}  // namespace kelbrin
