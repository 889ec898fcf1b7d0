#pragma once
// The folder walk of kelbrin-cli's -r: every sound under a folder, in the order of their
// paths sorted byte for byte, found and handed on one at a time.
#include <functional>
#include <string>

namespace kelbrin::cli {

// Whether the file name has the extension ".ogg", in any letter case.
bool IsSoundName(const std::string& path);

// Calls `onSound` with the path of every regular file (or link to one) named *.ogg, any letter
// case, under `folder`, in the order of the paths sorted as byte strings: each folder's
// entries are sorted with a subfolder's name followed by the separator, which is exactly the
// order of the paths below it. Hidden entries and links to folders are not entered.
// A folder that cannot be listed (or whose listing breaks off) is handed to `onUnlisted`
// with the system's error number; what it listed still counts and the walk goes on. `keepWalking` is asked
// before each entry; false ends the walk there.
void WalkSoundFolder(
    const std::string& folder, const std::function<void(std::string&& path)>& onSound,
    const std::function<void(const std::string& folder, int error)>& onUnlisted,
    const std::function<bool()>& keepWalking);

}  // namespace kelbrin::cli
