/*
 * Starts the -r walk as a SoundWalkAhead. It walks each folder in turn and hands on each sound
 * with 0 and each unlisted folder with its error number. It stops as soon as KeepWalking returns
 * false.
 */
#include "sound_walk_ahead.h"

#include <utility>

#include "sound_folder_walk.h"

namespace kelbrin::cli {

std::unique_ptr<SoundWalkAhead> WalkSoundFoldersAhead(std::vector<std::string> folders) {
  // The folders are moved into the lambda, so the walk owns its own list.
  return std::make_unique<SoundWalkAhead>([folders = std::move(folders)](SoundWalkAhead& ahead) {
    const auto keepWalking = [&ahead] { return ahead.KeepWalking(); };
    for (const std::string& folder : folders) {
      if (!keepWalking()) break;
      WalkSoundFolder(
          folder, [&ahead](std::string&& path) { ahead.Hand({std::move(path), 0}); },
          [&ahead](const std::string& unlisted, int error) { ahead.Hand({unlisted, error}); },
          keepWalking);
    }
    return false;
  });
}

}  // namespace kelbrin::cli
