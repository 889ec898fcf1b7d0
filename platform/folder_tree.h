#pragma once
// The folder tree as the window's chooser walks it, in this system's own path form. POSIX has
// one tree under "/". Windows has one per drive ("C:\\", "D:\\", ...); above them is the top
// of the tree, the list of drives, written as "".
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Where the tree starts: "/" on POSIX, "" (the list of drives) on Windows.
std::string TopFolder();

// The drive roots, in drive order (Windows); {"/"} elsewhere.
std::vector<std::string> FolderRoots();

// `path` in this system's own form: on Windows '/' becomes '\\', as the system shows paths;
// elsewhere it is returned unchanged.
std::string NativePath(std::string_view path);

// Whether `folder` (native form) is the root of a tree: "/", or a drive's "C:\\" on Windows.
bool IsFolderRoot(std::string_view folder);

// `folder` (native form) as a chooser lists it: without trailing separators, except a root
// keeps its own ("C:\\", "/"); on Windows a bare drive "C:" is its root "C:\\".
std::string ListedFolder(std::string_view folder);

// The folder that holds `path` (native form): "/a/b" gives "/a", "/a" gives "/",
// "C:\\a" gives "C:\\". A root's and a bare name's is "".
std::string ParentFolder(std::string_view path);

}  // namespace platform
