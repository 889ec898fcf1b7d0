/*
 * Message forms for decoding and playback problems, each with one {1} slot that the caller fills
 * with a reason text, a sample count or a number of seconds.
 */
#pragma once
// The texts of decoding and playing a sound.
#include "messages/message.h"

namespace kelbrin {

inline const messages::MessageForm kNotDecodable = messages::MessageForm::EnglishOnly(
    "The sound cannot be decoded: {1}.");
inline const messages::MessageForm kDecodeStoppedEarly = messages::MessageForm::EnglishOnly(
    "The sound is damaged: decoding stopped after {1} of its samples.");
inline const messages::MessageForm kDecodeTooLong = messages::MessageForm::EnglishOnly(
    "The sound is too long to play whole: only its first {1} seconds are played.");
inline const messages::MessageForm kSoundUnreadable = messages::MessageForm::EnglishOnly(
    "The sound cannot be read: {1}.");
// This one has no closing full stop; Play fills its slot with SDL's error text.
inline const messages::MessageForm kNoAudioOutput = messages::MessageForm::EnglishOnly(
    "No audio output to play on: {1}");

}  // namespace kelbrin
