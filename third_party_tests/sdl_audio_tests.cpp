// SDL2's audio as sound playback uses it: a device opened on the dummy driver (no sound card
// needed) asks its callback for samples from its own thread.
#include <SDL.h>

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstring>
#include <mutex>

namespace {

struct CallbackLog {
  std::mutex mutex;
  std::condition_variable asked;
  int calls = 0;
  int last_length = 0;
};

void FillSilence(void* user_data, Uint8* stream, int length) {
  std::memset(stream, 0, static_cast<size_t>(length));
  auto* log = static_cast<CallbackLog*>(user_data);
  {
    std::lock_guard<std::mutex> lock(log->mutex);
    ++log->calls;
    log->last_length = length;
  }
  log->asked.notify_all();
}

struct FormatCase {
  const char* name;
  SDL_AudioFormat format;
  Uint8 channels;
  int frequency;
  int bytes_per_sample;
};

// The decoder's two outputs: 16-bit integers and floats, stereo and mono.
const FormatCase kFormats[] = {
    {"16-bit stereo", AUDIO_S16SYS, 2, 44100, 2},
    {"float mono", AUDIO_F32SYS, 1, 22050, 4},
};

class SdlDummyAudio : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(SDL_AudioInit("dummy"), 0) << SDL_GetError(); }
  void TearDown() override { SDL_AudioQuit(); }
};

TEST_F(SdlDummyAudio, OpenedDeviceAsksItsCallbackForWholeBuffers) {
  EXPECT_STREQ(SDL_GetCurrentAudioDriver(), "dummy");
  for (const FormatCase& c : kFormats) {
    SCOPED_TRACE(c.name);
    CallbackLog log;
    SDL_AudioSpec wanted{};
    wanted.freq = c.frequency;
    wanted.format = c.format;
    wanted.channels = c.channels;
    wanted.samples = 1024;
    wanted.callback = FillSilence;
    wanted.userdata = &log;
    SDL_AudioSpec got{};
    const SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &wanted, &got, 0);
    ASSERT_NE(device, 0u) << SDL_GetError();
    EXPECT_EQ(got.format, c.format);
    EXPECT_EQ(got.channels, c.channels);
    SDL_PauseAudioDevice(device, 0);
    {
      std::unique_lock<std::mutex> lock(log.mutex);
      // Generous: the device thread may start late on a loaded machine or under wine.
      EXPECT_TRUE(log.asked.wait_for(lock, std::chrono::minutes(2), [&] { return log.calls >= 2; }))
          << "the callback was asked " << log.calls << " times";
      EXPECT_EQ(log.last_length, static_cast<int>(got.samples) * c.channels * c.bytes_per_sample);
    }
    SDL_CloseAudioDevice(device);
  }
}

}  // namespace
