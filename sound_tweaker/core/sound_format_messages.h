#pragma once
// The texts of the sound's format: the engine's limits it breaks.
#include "messages/message.h"

namespace kelbrin {

inline const messages::MessageForm kRateNotEngine = messages::MessageForm::EnglishOnly(
    "sample rate {1} Hz: the game expects 44100 Hz");
inline const messages::MessageForm kNotMono = messages::MessageForm::EnglishOnly(
    "{1} channels: the game positions only mono sounds");

// The window's info lines of the format (the window indents a warning as its other ones).
inline const messages::MessageForm kLengthLine = messages::MessageForm::EnglishOnly(
    "Length:                         {1} s ({2} samples)");
inline const messages::MessageForm kLengthUnknownLine = messages::MessageForm::EnglishOnly(
    "Length:                         unknown (no last page found)");
inline const messages::MessageForm kWarningLine = messages::MessageForm::EnglishOnly(
    "** {1} **");

}  // namespace kelbrin
