#pragma once
// Analysing a sound file from only the head it needs: the first page and the comment page
// (at most 10240 bytes of a file above the size limit, as the full load reads). For showing
// and checking many files quickly; the result is the one LoadSoundFile gives, except that the
// buffer may hold only the head, so such a result cannot be written (CanWrite is false).
#include <cstdint>
#include <string>

#include "sound_file.h"

namespace kelbrin {

struct SoundHead {
  SoundLoadResult Analysis;
  int64_t SizeOnDisk = -1;  // before any insertion; -1 when the size could not be learnt
};

SoundHead LoadSoundHead(const std::string& path);

}  // namespace kelbrin
