/*
 * Feeds a shared decoded sound to an SDL audio device. Play opens the device at the sound's rate
 * and channel count in 32-bit floats and unpauses it; SDL then calls Pull on its own thread, which
 * copies the next frames through MixFrames. The two threads share only the atomic gain, position
 * and finished flag, and sound_ changes only after Stop has closed the device.
 */
#include "sound_player.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>

#include "audio_messages.h"

namespace kelbrin {

std::size_t MixFrames(const DecodedSound& sound, std::size_t from, float gain, float* out,
                      std::size_t frames) {
  const auto channels = static_cast<std::size_t>(sound.Channels);
  const std::size_t total = sound.Frames();
  // For a 10-frame sound, 5 frames asked from frame 8 give 2 played and 3 of silence; a start at
  // or past the end writes only silence.
  const std::size_t played = from < total ? std::min(frames, total - from) : 0;
  const float* in = sound.Samples.data() + from * channels;
  for (std::size_t i = 0; i < played * channels; ++i) out[i] = in[i] * gain;
  std::fill(out + played * channels, out + frames * channels, 0.0f);
  return played;
}

SoundPlayer::SoundPlayer() = default;

SoundPlayer::~SoundPlayer() {
  Stop();
  if (initialised_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SoundPlayer::Pull(void* player, uint8_t* stream, int length) {
  auto* self = static_cast<SoundPlayer*>(player);
  const DecodedSound& sound = *self->sound_;
  const std::size_t frameBytes = sizeof(float) * static_cast<std::size_t>(sound.Channels);
  // SDL's byte length becomes whole frames: 16384 bytes of stereo floats are 2048 frames.
  const std::size_t frames = static_cast<std::size_t>(length) / frameBytes;
  const std::size_t from = self->position_.load();
  const std::size_t played =
      MixFrames(sound, from, self->gain_.load(), reinterpret_cast<float*>(stream), frames);
  self->position_.store(from + played);
  // A short block means the end has been handed to the output; the silence after it still plays.
  if (played < frames) self->finished_.store(true);
}

std::optional<messages::Message> SoundPlayer::Play(std::shared_ptr<const DecodedSound> sound,
                                                   float gain) {
  Stop();
  // The audio subsystem is started once per player and quit in the destructor.
  if (!initialised_) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return messages::Message(kNoAudioOutput, SDL_GetError());
    initialised_ = true;
  }
  sound_ = std::move(sound);
  gain_.store(gain);
  position_.store(0);
  finished_.store(false);
  SDL_AudioSpec wanted;
  SDL_zero(wanted);
  wanted.freq = static_cast<int>(sound_->SampleRate);
  wanted.format = AUDIO_F32SYS;
  wanted.channels = static_cast<Uint8>(sound_->Channels);
  wanted.samples = 2048;
  wanted.callback = &SoundPlayer::Pull;
  wanted.userdata = this;
  // The output converts when the device wants another format: the callback always sees this one.
  SDL_AudioSpec obtained;
  const SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
  if (device == 0) {
    // On failure device_ is still 0, so IsPlaying reads false and Stop does nothing.
    sound_.reset();
    return messages::Message(kNoAudioOutput, SDL_GetError());
  }
  device_ = device;
  SDL_PauseAudioDevice(device, 0);
  return std::nullopt;
}

void SoundPlayer::Stop() {
  if (device_ == 0) return;
  // Closing waits for a running callback, so the sound can go after it.
  SDL_CloseAudioDevice(device_);
  device_ = 0;
  sound_.reset();
  finished_.store(true);
}

bool SoundPlayer::IsPlaying() const { return device_ != 0 && !finished_.load(); }

}  // namespace kelbrin
