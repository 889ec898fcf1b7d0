/*
 * Measures the root at the front of a path, then builds the chooser's steps on that measure, so a
 * root keeps its separator while any other folder loses its trailing ones. On Windows the drives
 * come from the system's drive bitmask, and '/' becomes '\\'. On POSIX "/" is the only root, and
 * paths pass through unchanged.
 */
#include "platform/folder_tree.h"

#include <algorithm>

#include "platform/paths.h"

#ifdef _WIN32
#include <windows.h>
#endif

namespace platform {

namespace {

#ifdef _WIN32
bool IsDriveLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
#endif

// The length of the root that starts `path`: "/" or "\\" (1), "C:\\" (3, Windows), none (0).
std::size_t RootLength(std::string_view path) {
#ifdef _WIN32
  if (path.size() >= 3 && IsDriveLetter(path[0]) && path[1] == ':' && IsPathSeparator(path[2]))
    return 3;
#endif
  return !path.empty() && IsPathSeparator(path[0]) ? 1 : 0;
}

}  // namespace

#ifdef _WIN32

std::string TopFolder() { return {}; }

std::vector<std::string> FolderRoots() {
  std::vector<std::string> roots;
  const DWORD drives = GetLogicalDrives();
  for (int i = 0; i < 26; ++i) {
    // Bit i of the mask stands for the letter 'A' + i, so a mask with bits 2 and 3 set gives
    // {"C:\\", "D:\\"}, in letter order.
    if ((drives & (DWORD{1} << i)) != 0) roots.push_back(std::string{char('A' + i), ':', '\\'});
  }
  return roots;
}

std::string NativePath(std::string_view path) {
  std::string native(path);
  std::replace(native.begin(), native.end(), '/', '\\');
  return native;
}

#else

std::string TopFolder() { return "/"; }

std::vector<std::string> FolderRoots() { return {"/"}; }

std::string NativePath(std::string_view path) { return std::string(path); }

#endif

bool IsFolderRoot(std::string_view folder) {
  const std::size_t root = RootLength(folder);
  // True only when a root is present and nothing but separators follows it: "/" and "//" are
  // roots, while "" (root length 0) and "/a" are not.
  return root > 0 && std::all_of(folder.begin() + static_cast<std::ptrdiff_t>(root), folder.end(),
                                 IsPathSeparator);
}

std::string ListedFolder(std::string_view folder) {
#ifdef _WIN32
  if (folder.size() == 2 && IsDriveLetter(folder[0]) && folder[1] == ':')
    return std::string(folder) + kPathSeparator;
#endif
  const std::size_t root = RootLength(folder);
  std::size_t end = folder.size();
  while (end > root && IsPathSeparator(folder[end - 1])) --end;
  return std::string(folder.substr(0, end));
}

std::string ParentFolder(std::string_view path) {
  const std::string listed = ListedFolder(path);
  if (IsFolderRoot(listed)) return {};
  // Both '/' and the native separator are searched, so a Windows path that mixes them still splits
  // at its last separator; a bare name has neither and gets "".
  const std::size_t last = listed.find_last_of(std::string{'/', kPathSeparator});
  if (last == std::string::npos) return {};
  // The root keeps its separator: "/a" gives "/", "C:\\a" gives "C:\\".
  return listed.substr(0, std::max(last, RootLength(listed)));
}

}  // namespace platform
