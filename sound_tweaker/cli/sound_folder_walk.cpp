#include "sound_folder_walk.h"

#include <algorithm>
#include <filesystem>
#include <string_view>
#include <utility>
#include <vector>

#include "byte_utils/ascii_case.h"
#include "platform/file_ops.h"
#include "platform/paths.h"

namespace kelbrin::cli {

namespace {

namespace fs = std::filesystem;

struct FolderEntry {
  // The entry's path as shown, with the separator after it for a folder: sorting these sorts
  // everything below them, as a folder's paths all begin with its key.
  std::string key;
  fs::path path;
  bool isFolder = false;
};

// The folder's sounds and subfolders (hidden entries left out), sorted by key.
std::vector<FolderEntry> ListFolder(const fs::path& folder, std::error_code& ec) {
  std::vector<FolderEntry> entries;
  fs::directory_iterator it(folder, ec);
  for (const fs::directory_iterator end; !ec && it != end; it.increment(ec)) {
    if (platform::IsHiddenEntry(it->path())) continue;
    // The type the listing gave is used where the file system reports one.
    std::error_code typeError;
    const bool isFolder = !it->is_symlink(typeError) && !typeError && it->is_directory(typeError);
    std::string key = platform::Utf8FromPath(it->path());
    if (isFolder && !typeError) {
      key += platform::kPathSeparator;
      entries.push_back({std::move(key), it->path(), true});
      continue;
    }
    typeError.clear();
    if (IsSoundName(key) && it->is_regular_file(typeError)) {
      entries.push_back({std::move(key), {}, false});
    }
  }
  std::sort(entries.begin(), entries.end(),
            [](const FolderEntry& a, const FolderEntry& b) { return a.key < b.key; });
  return entries;
}

void Walk(const fs::path& folder, const std::string& shown,
          const std::function<void(std::string&&)>& onSound,
          const std::function<void(const std::string&, std::error_code)>& onUnlisted,
          const std::function<bool()>& keepWalking) {
  std::error_code ec;
  std::vector<FolderEntry> entries = ListFolder(folder, ec);
  // A listing broken off half way still contributes what it gave.
  if (ec) onUnlisted(shown, ec);
  for (FolderEntry& entry : entries) {
    if (!keepWalking()) return;
    if (entry.isFolder) {
      entry.key.pop_back();  // the separator added for sorting
      Walk(entry.path, entry.key, onSound, onUnlisted, keepWalking);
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
                     const std::function<void(const std::string&, std::error_code)>& onUnlisted,
                     const std::function<bool()>& keepWalking) {
  Walk(platform::PathFromUtf8(folder), folder, onSound, onUnlisted, keepWalking);
}

}  // namespace kelbrin::cli
