#pragma once
// The lines of the window's "Sound File Info" list, made from what a load learnt.
#include <string>
#include <vector>

#include "sound_file.h"

namespace kelbrin {

// The stream numbers, the vendor, the size and both checksums, and after an insertion the
// size once saved: each as far as the load got.
std::vector<std::string> InfoLinesOf(const SoundFacts& facts);

}  // namespace kelbrin
