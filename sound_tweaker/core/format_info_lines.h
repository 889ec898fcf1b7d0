#pragma once
// The info lines the window adds after the load's own: the sound's length and the engine's
// limits it breaks.
#include "messages/message.h"
#include "sound_format.h"

namespace kelbrin {

// The length line, then one line per warning of FormatWarnings.
[[nodiscard]] messages::Messages FormatInfoLines(const SoundFormat& format);

}  // namespace kelbrin
