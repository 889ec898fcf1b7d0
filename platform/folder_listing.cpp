#include "platform/folder_listing.h"

#include <cerrno>
#include <string_view>
#include <utility>

#include "platform/path_kind.h"
#include "platform/paths.h"

#ifdef _WIN32
#include <windows.h>

#include "platform/windows_error.h"
#include "platform/windows_path.h"
#include "platform/windows_text.h"
#else
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#endif

namespace platform {

#ifdef _WIN32

int ListFolder(const std::string& folder, std::vector<ListedEntry>& entries) {
  if (folder.empty()) return ENOENT;  // no folder, as on POSIX (not the current drive's root)
  std::string pattern = folder;
  if (!IsPathSeparator(pattern.back())) pattern += '\\';
  pattern += '*';
  WIN32_FIND_DATAW found;
  HANDLE search = FindFirstFileExW(windows::SystemPath(pattern).c_str(), FindExInfoBasic, &found,
                                   FindExSearchNameMatch, nullptr, FIND_FIRST_EX_LARGE_FETCH);
  if (search == INVALID_HANDLE_VALUE) {
    // Nothing matched: a drive's empty root (other folders always hold "." and ".."), which
    // is no failure, unless the folder itself is not there.
    const DWORD code = GetLastError();
    if (code == ERROR_FILE_NOT_FOUND && IsFolder(folder)) return 0;
    return windows::ErrorFromCode(code);
  }
  int error = 0;
  do {
    const std::wstring name = found.cFileName;
    if (name == L"." || name == L"..") continue;
    ListedEntry entry;
    entry.name = windows::Utf8FromWide(name);
    entry.isLink = (found.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
    const bool folderLike = (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
    entry.isFolder = folderLike && !entry.isLink;
    entry.isFile = !folderLike && !(found.dwFileAttributes & FILE_ATTRIBUTE_DEVICE);
    entry.leadsToFolder =
        entry.isFolder || (entry.isLink && IsFolder(JoinPath(folder, entry.name)));
    entry.isHidden = name.front() == L'.' ||
                     (found.dwFileAttributes & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM)) != 0;
    entries.push_back(std::move(entry));
  } while (FindNextFileW(search, &found));
  if (GetLastError() != ERROR_NO_MORE_FILES) error = windows::LastError();
  FindClose(search);
  return error;
}

#else

namespace {

// Closes the listing on every way out, a failed allocation included.
struct OpenFolder {
  DIR* dir;
  ~OpenFolder() { ::closedir(dir); }
};

}  // namespace

// The system's own listing, not the standard library's iterator: that one ends the program
// when an allocation fails inside it, where this one lets the failure reach the caller.
int ListFolder(const std::string& folder, std::vector<ListedEntry>& entries) {
  DIR* const dir = ::opendir(folder.c_str());
  if (dir == nullptr) return errno;
  const OpenFolder open{dir};
  while (true) {
    errno = 0;
    const dirent* found = ::readdir(dir);
    if (found == nullptr) return errno;
    const std::string_view name = found->d_name;
    if (name == "." || name == "..") continue;
    // The type the listing gave, where the file system reports one: no extra system call.
    unsigned char type = found->d_type;
    struct stat status;
    if (type == DT_UNKNOWN &&
        ::fstatat(::dirfd(dir), found->d_name, &status, AT_SYMLINK_NOFOLLOW) == 0) {
      type = IFTODT(status.st_mode);
    }
    ListedEntry entry;
    entry.name = name;
    entry.isLink = type == DT_LNK;
    entry.isFolder = type == DT_DIR;
    entry.isFile = type == DT_REG;
    entry.leadsToFolder = entry.isFolder;
    if (entry.isLink && ::stat(JoinPath(folder, entry.name).c_str(), &status) == 0) {
      entry.isFile = S_ISREG(status.st_mode);  // a link to a file is a file
      entry.leadsToFolder = S_ISDIR(status.st_mode);
    }
    entry.isHidden = name.front() == '.';
    entries.push_back(std::move(entry));
  }
}

#endif

}  // namespace platform
