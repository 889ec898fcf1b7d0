#include "sound_folder_walk.h"

#include <algorithm>
#include <string_view>
#include <utility>
#include <vector>

#include "byte_utils/ascii_case.h"
#include "platform/file_ops.h"
#include "platform/folder_listing.h"
#include "platform/paths.h"

namespace kelbrin::cli {

namespace {

namespace fs = std::filesystem;

struct FolderEntry {
  // The entry's path as shown, with the separator after it for a folder: sorting these sorts
  // everything below them, as a folder's paths all begin with its key.
  std::string key;
  bool isFolder = false;
};

// The folder's sounds and subfolders (hidden entries left out), sorted by key; `error` is
// the system's error number when the listing failed or broke off.
std::vector<FolderEntry> SoundsAndFoldersIn(const std::string& folder, int& error) {
  std::vector<platform::ListedEntry> listed;
  error = platform::ListFolder(folder, listed);
  std::vector<FolderEntry> entries;
  for (const platform::ListedEntry& entry : listed) {
    if (entry.isHidden) continue;
    std::string key = platform::JoinPath(folder, entry.name);
    if (entry.isFolder) {
      key += platform::kPathSeparator;
      entries.push_back({std::move(key), true});
    } else if (entry.isFile && IsSoundName(entry.name)) {
      entries.push_back({std::move(key), false});
    }
  }
  std::sort(entries.begin(), entries.end(),
            [](const FolderEntry& a, const FolderEntry& b) { return a.key < b.key; });
  return entries;
}

void Walk(const std::string& folder, const std::function<void(std::string&&)>& onSound,
          const std::function<void(const std::string&, int)>& onUnlisted,
          const std::function<bool()>& keepWalking) {
  int error = 0;
  std::vector<FolderEntry> entries = SoundsAndFoldersIn(folder, error);
  // A listing broken off half way still contributes what it gave.
  if (error != 0) onUnlisted(folder, error);
  for (FolderEntry& entry : entries) {
    if (!keepWalking()) return;
    if (entry.isFolder) {
      entry.key.pop_back();  // the separator added for sorting
      Walk(entry.key, onSound, onUnlisted, keepWalking);
    } else {
      onSound(std::move(entry.key));
    }
  }
}

}  // namespace

// Works on the text of the path, as taking the path apart for its extension costs more than
// the rest of the walk.
bool IsSoundName(const std::string& path) {
  const auto slashAt = std::find_if(path.rbegin(), path.rend(), platform::IsPathSeparator);
  const std::size_t slash = slashAt == path.rend()
                                ? std::string::npos
                                : static_cast<std::size_t>(path.rend() - slashAt) - 1;
  const std::string_view name =
      std::string_view(path).substr(slash == std::string::npos ? 0 : slash + 1);
  return byte_utils::HasExtension(name, ".ogg");
}

void WalkSoundFolder(const std::string& folder, const std::function<void(std::string&&)>& onSound,
                     const std::function<void(const std::string&, int)>& onUnlisted,
                     const std::function<bool()>& keepWalking) {
  Walk(folder, onSound, onUnlisted, keepWalking);
}

}  // namespace kelbrin::cli
