#pragma once
// The -r folder walk of show, check and export on a thread of its own, so that the heads of
// the sounds found first are read while the walk goes on. The paths come out in the walk's
// order, which is the order of the whole list sorted (WalkSoundFolder).
#include <memory>
#include <string>
#include <vector>

#include "walk_ahead/walk_ahead.h"

namespace kelbrin::cli {

// What the walk hands over: a sound's path, or a folder that could not be listed.
struct WalkFind {
  std::string path;
  int unlisted = 0;  // not 0: `path` is a folder that could not be (fully) listed, and why
};

using SoundWalkAhead = walk_ahead::WalkAhead<WalkFind>;

// Starts walking `folders`, one after the other.
std::unique_ptr<SoundWalkAhead> WalkSoundFoldersAhead(std::vector<std::string> folders);

}  // namespace kelbrin::cli
