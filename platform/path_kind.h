#pragma once
// What a path names, asked of the system directly. On Windows the C runtime behind
// std::filesystem's checks fails or cuts paths past 260 characters; these take any length.
// The folder checks of the windows and the command-line tools all go through here.
#include <string>

namespace platform {

enum class PathKind {
  kNothing,  // no such entry, a link that leads nowhere, or one this process may not look at
  kFolder,   // a folder, or a link (on Windows also a junction) that leads to one
  kOther,    // a file, or anything else that is not a folder
};

// What `path` (UTF-8) leads to, links followed.
PathKind KindOfPath(const std::string& path);

// Whether `path` leads to a folder, links followed.
inline bool IsFolder(const std::string& path) { return KindOfPath(path) == PathKind::kFolder; }

// Whether an entry named `path` is there, a link that leads nowhere included.
bool EntryExists(const std::string& path);

}  // namespace platform
