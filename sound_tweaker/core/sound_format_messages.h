#pragma once
// The texts of the sound's format: the engine's limits it breaks.
#include "messages/message.h"

namespace kelbrin {

inline const messages::MessageForm kRateNotEngine = messages::MessageForm::EnglishOnly(
    "sample rate {1} Hz: the game expects 44100 Hz");
inline const messages::MessageForm kNotMono = messages::MessageForm::EnglishOnly(
    "{1} channels: the game positions only mono sounds");

}  // namespace kelbrin
