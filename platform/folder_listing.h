#pragma once
// One folder's entries, for every listing of both tools: the walks of the command-line tools
// and the texture list, Kelbrin's file list and Tavrin's chooser. On Windows the C runtime's
// own listing (behind std::filesystem's directory iterators) fails on a folder path past 260
// characters, or cuts it and lists another folder; this one takes paths of any length.
#include <string>
#include <vector>

namespace platform {

struct ListedEntry {
  std::string name;       // UTF-8 (POSIX: the system's bytes)
  bool isFolder = false;  // a real folder, never a link to one
  bool isLink = false;    // a symbolic link (or, on Windows, another reparse point)
  bool isFile = false;    // a regular file, or a link to one
  // A folder, or a link (on Windows also a junction) that leads to one: what a window lists
  // as a folder to enter. The walks leave linked folders out (isFolder).
  bool leadsToFolder = false;
  // A name beginning with a dot, and on Windows also the hidden or system attribute.
  bool isHidden = false;
};

// The entries of `folder`, without "." and "..", in the system's order. Returns 0 or the
// error number (an empty folder lists nothing and returns 0); entries read before a failure
// stay in `entries`.
int ListFolder(const std::string& folder, std::vector<ListedEntry>& entries);

}  // namespace platform
