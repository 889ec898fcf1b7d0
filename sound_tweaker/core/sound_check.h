#pragma once
// The sound check: what in a sound's head makes the game stop or play it wrong, by the rules
// the game's engine applies when it loads a sound (its record, its distances, its stream).
#include <span>

#include "messages/problem.h"
#include "sound_file.h"

namespace kelbrin {

// Every code the sound check reports.
std::span<const messages::CheckCode> SoundCheckCodes();

// The rules, on a head read by SoundHeadReader (or a whole load). A file refused by the load
// is one problem, "unreadable"; a wrong checksum is "checksum"; a missing record is
// "record-missing", and the record's rules then look at nothing (the game uses defaults).
[[nodiscard]] messages::Problems CheckSound(const SoundLoadResult& sound);

}  // namespace kelbrin
