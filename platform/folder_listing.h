#pragma once
// One folder's entries, for the walks of both tools. On Windows the C runtime's own listing
// (behind std::filesystem's directory iterators) cuts a folder path at 260 characters and
// then lists another folder; this one takes paths of any length.
#include <string>
#include <vector>

namespace platform {

struct ListedEntry {
  std::string name;       // UTF-8 (POSIX: the system's bytes)
  bool isFolder = false;  // a real folder, never a link to one
  bool isLink = false;    // a symbolic link (or, on Windows, another reparse point)
  bool isFile = false;    // a regular file, or a link to one
  bool isHidden = false;  // as IsHiddenEntry judges it (file_ops.h)
};

// The entries of `folder`, without "." and "..", in the system's order. Returns 0 or the
// error number; entries read before a failure stay in `entries`.
int ListFolder(const std::string& folder, std::vector<ListedEntry>& entries);

}  // namespace platform
