#include "OGFFolderWalk.h"

#include <algorithm>
#include <string_view>
#include <system_error>
#include <vector>

#include "byte_utils/ascii_case.h"
#include "platform/folder_listing.h"
#include "platform/paths.h"

namespace {

struct FolderEntry {
  std::string name;
  bool isFolder = false;  // a real folder, never a link to one
};

// The folder's entries sorted by name, byte for byte: the system's listing order differs
// between file systems, and the list of models should not.
std::vector<FolderEntry> ListFolder(const std::string& folder) {
  std::vector<platform::ListedEntry> listed;
  // A listing broken off half way still contributes what it gave.
  platform::ListFolder(folder, listed);
  std::vector<FolderEntry> entries;
  entries.reserve(listed.size());
  for (platform::ListedEntry& entry : listed) {
    entries.push_back({std::move(entry.name), entry.isFolder});
  }
  std::sort(entries.begin(), entries.end(),
            [](const FolderEntry& a, const FolderEntry& b) { return a.name < b.name; });
  return entries;
}

bool Walk(const std::string& folder, const std::function<bool(const std::string&)>& onModel,
          const std::function<bool()>& keepWalking) {
  if (keepWalking && !keepWalking()) return false;
  const std::vector<FolderEntry> entries = ListFolder(folder);
  for (const FolderEntry& entry : entries) {
    if (entry.isFolder && entry.name.front() != '.') {
      if (!Walk(folder + entry.name + platform::kPathSeparator, onModel, keepWalking)) {
        return false;
      }
    }
  }
  for (const FolderEntry& entry : entries) {
    if (IsModelName(entry.name) && !onModel(folder + entry.name)) return false;
  }
  return true;
}

}  // namespace

bool IsModelName(std::string_view name) { return byte_utils::HasExtension(name, ".ogf"); }

bool FindOGFFiles(const std::string& folder,
                  const std::function<bool(const std::string&)>& onModel,
                  const std::function<bool()>& keepWalking) {
  if (folder.empty()) return true;
  // Joined with the system's separator: the paths are shown and reported as they are.
  return Walk(platform::IsPathSeparator(folder.back()) ? folder : folder + platform::kPathSeparator,
              onModel, keepWalking);
}
