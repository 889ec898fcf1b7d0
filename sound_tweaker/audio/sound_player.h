#pragma once
// Plays a decoded sound through the system's audio output, at a gain that may change while it
// plays. The output pulls samples on a thread of its own; nothing here waits for the sound.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>

#include "decoded_sound.h"
#include "messages/message.h"

namespace kelbrin {

// Writes `frames` frames of `sound` from frame `from` on, times `gain`, into `out` (as many
// channels as the sound has), and silence past its end. Returns the frames of the sound
// written. The output's own thread calls this; it is here to be tested.
std::size_t MixFrames(const DecodedSound& sound, std::size_t from, float gain, float* out,
                      std::size_t frames);

class SoundPlayer {
 public:
  SoundPlayer();
  ~SoundPlayer();
  SoundPlayer(const SoundPlayer&) = delete;
  SoundPlayer& operator=(const SoundPlayer&) = delete;

  // Stops what plays and plays `sound` from its start. Returns why nothing plays: no audio
  // output (none on the machine, or none that takes the sound's format).
  [[nodiscard]] std::optional<messages::Message> Play(std::shared_ptr<const DecodedSound> sound,
                                                      float gain);
  // Stops at once and lets the output go; nothing when nothing plays.
  void Stop();
  // Takes effect with the next samples the output asks for.
  void SetGain(float gain) { gain_.store(gain); }
  float Gain() const { return gain_.load(); }

  // Playing, and the end not yet passed to the output.
  bool IsPlaying() const;
  // The frame of the sound the output has been given up to.
  std::size_t Position() const { return position_.load(); }

 private:
  static void Pull(void* player, uint8_t* stream, int length);

  std::uint32_t device_ = 0;  // the open output, 0 when none
  bool initialised_ = false;
  std::shared_ptr<const DecodedSound> sound_;  // replaced only while no output is open
  std::atomic<float> gain_{1.0f};
  std::atomic<std::size_t> position_{0};
  std::atomic<bool> finished_{false};
};

}  // namespace kelbrin
