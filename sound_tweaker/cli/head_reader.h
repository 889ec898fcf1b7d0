#pragma once
// The head reader the commands use on many files: it learns a file's length from the open
// file and reads the head in one call, two system calls fewer than the portable stream
// needs per file.
#include "sound_head.h"

namespace kelbrin::cli {

SoundHeadReader MakeHeadReader();

}  // namespace kelbrin::cli
