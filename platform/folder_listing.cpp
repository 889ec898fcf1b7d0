#include "platform/folder_listing.h"

#include <cerrno>
#include <filesystem>

#include "platform/path_kind.h"
#include "platform/paths.h"

#ifdef _WIN32
#include <windows.h>

#include "platform/windows_error.h"
#include "platform/windows_path.h"
#include "platform/windows_text.h"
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

int ListFolder(const std::string& folder, std::vector<ListedEntry>& entries) {
  namespace fs = std::filesystem;
  std::error_code ec;
  fs::directory_iterator it(PathFromUtf8(folder), ec);
  for (const fs::directory_iterator end; !ec && it != end; it.increment(ec)) {
    // The type the listing gave, where the file system reports one: no extra system call.
    std::error_code typeError;
    ListedEntry entry;
    entry.name = Utf8FromPath(it->path().filename());
    entry.isLink = it->is_symlink(typeError) && !typeError;
    entry.isFolder = !entry.isLink && it->is_directory(typeError) && !typeError;
    entry.isFile = it->is_regular_file(typeError) && !typeError;
    entry.leadsToFolder = entry.isFolder || (entry.isLink && IsFolder(Utf8FromPath(it->path())));
    entry.isHidden = entry.name.front() == '.';
    entries.push_back(std::move(entry));
  }
  return ec.value();
}

#endif

}  // namespace platform
