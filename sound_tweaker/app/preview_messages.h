/*
 * English-only message forms for the sound preview's button, waveform caption, distance label,
 * status bar and hints. When a messages::Message is rendered from one of them, its numbered holes
 * {1} and {2} are filled from the message's arguments.
 */
#pragma once
// The texts of the window's sound preview.
#include "messages/message.h"

namespace kelbrin {

inline const messages::MessageForm kPlayCaption = messages::MessageForm::EnglishOnly("Play");
inline const messages::MessageForm kStopCaption = messages::MessageForm::EnglishOnly("Stop");
inline const messages::MessageForm kDecodingCaption =
    messages::MessageForm::EnglishOnly("Decoding...");
inline const messages::MessageForm kNoSoundCaption =
    messages::MessageForm::EnglishOnly("No waveform: {1}");
// TSoundPreview::UpdateDistance fills {1} with the distance to one decimal and {2} with the gain
// to two decimals, so a label reads like "12.5 m: gain 0.40".
inline const messages::MessageForm kDistanceText =
    messages::MessageForm::EnglishOnly("{1} m: gain {2}");
// The leading space matches the other status texts TSoundPreview emits, which it prefixes with a
// space.
inline const messages::MessageForm kPlayingStatus =
    messages::MessageForm::EnglishOnly(" Playing at {1} m, gain {2}");
inline const messages::MessageForm kPreviewHint = messages::MessageForm::EnglishOnly(
    "Play the sound as the game would at the distance chosen (Space)");
inline const messages::MessageForm kDistanceHint = messages::MessageForm::EnglishOnly(
    "The listener's distance from the sound; the red mark is the AI distance");

}  // namespace kelbrin
