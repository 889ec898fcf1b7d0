#pragma once
// The sound check's messages. Where the game stops, its own message ends the text, so that a
// modder can match it to a crash log.
#include "messages/message.h"

namespace kelbrin {

inline const messages::MessageForm kCheckUnreadable =
    messages::MessageForm::EnglishOnly("refused: {1}");
inline const messages::MessageForm kCheckChecksum =
    messages::MessageForm::EnglishOnly("wrong checksum: {1} (File), {2} (Calculated)");
inline const messages::MessageForm kCheckRecordMissing = messages::MessageForm::EnglishOnly(
    "no attribute record in the first comment (the game logs \"Missing ogg-comment\" and "
    "uses its defaults)");
inline const messages::MessageForm kCheckMaxDistance = messages::MessageForm::EnglishOnly(
    "max distance {1} is below 0.1: Invalid max distance.");
inline const messages::MessageForm kCheckMaxAIDistance = messages::MessageForm::EnglishOnly(
    "max AI distance {1} is below 0.1: Invalid max distance.");
inline const messages::MessageForm kCheckSampleRate = messages::MessageForm::EnglishOnly(
    "sample rate {1} Hz, the game plays 44100 Hz only: Invalid source rate");
inline const messages::MessageForm kCheckStereo = messages::MessageForm::EnglishOnly(
    "two channels: the game does not place a stereo sound in the world");

}  // namespace kelbrin
