#include "platform/file_copy.h"

#include <cerrno>
#include <csignal>
#include <cstdint>

#ifdef _WIN32
#include <windows.h>

#include "platform/windows_error.h"
#include "platform/windows_path.h"
#include "platform/windows_text.h"
#else
#include <sys/stat.h>
#endif

#include "platform/native_file.h"
#include "platform/paths.h"

namespace platform {

#ifndef _WIN32

namespace {

// The original's permission bits (which the umask narrowed at creation) and modification time,
// given to the copy once its bytes are written, then put on disk with them.
bool KeepModeAndTime(NativeFile& copy, const struct stat& original, int& error) {
  const struct timespec times[2] = {original.st_atim, original.st_mtim};
  if (::fchmod(copy.NativeHandle(), original.st_mode & 0777) != 0 ||
      ::futimens(copy.NativeHandle(), times) != 0) {
    error = errno;
    return false;
  }
  return copy.Sync(error);
}

}  // namespace

int CopyToNewFile(const std::string& from, const std::string& to) {
  // A copy larger than the size limit must fail with an error, not kill the process.
  std::signal(SIGXFSZ, SIG_IGN);
  int error = 0;
  const NativeFile source = NativeFile::OpenForReading(from, error);
  if (!source.IsOpen()) return error;
  struct stat st {};
  if (::fstat(source.NativeHandle(), &st) != 0) return errno;
  if (!S_ISREG(st.st_mode)) return S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
  // A new file only: any existing entry is refused, a dangling link included.
  NativeFile copy = NativeFile::CreateNew(to, st.st_mode & 0777, error);
  if (!copy.IsOpen()) return error;
  const bool copied = copy.CloseAfterWriting(
      CopyFileContents(source, copy, static_cast<std::uint64_t>(st.st_size), error) &&
          KeepModeAndTime(copy, st, error),
      error);
  if (!copied) RemoveFileQuietly(to);
  return copied ? 0 : error;
}

int EarlierCopyAt(const std::string& path) {
  struct stat st {};
  if (::lstat(path.c_str(), &st) != 0) return errno;
  if (S_ISREG(st.st_mode)) return 0;
  return S_ISDIR(st.st_mode) ? EISDIR : EEXIST;
}

#else  // _WIN32

int CopyToNewFile(const std::string& from, const std::string& to) {
  const std::wstring wideTo = windows::WideFromUtf8(to);
  if (!CopyFileExW(windows::WideFromUtf8(from).c_str(), wideTo.c_str(), nullptr, nullptr, nullptr,
                   COPY_FILE_FAIL_IF_EXISTS)) {
    const int error = windows::LastError();
    // A copy that failed part-way is removed; an existing file of that name is not ours.
    if (error != EEXIST) DeleteFileW(wideTo.c_str());
    return error;
  }
  // The copy takes the original's attributes; a read-only one must still be flushed.
  const DWORD attributes = GetFileAttributesW(wideTo.c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY)) {
    SetFileAttributesW(wideTo.c_str(), attributes & ~FILE_ATTRIBUTE_READONLY);
  }
  int error = 0;
  HANDLE file = CreateFileW(wideTo.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE || !FlushFileBuffers(file)) error = windows::LastError();
  if (file != INVALID_HANDLE_VALUE) CloseHandle(file);
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY)) {
    SetFileAttributesW(wideTo.c_str(), attributes);
  }
  if (error != 0) {
    SetFileAttributesW(wideTo.c_str(), FILE_ATTRIBUTE_NORMAL);
    DeleteFileW(wideTo.c_str());
  }
  return error;
}

int EarlierCopyAt(const std::string& path) {
  // A link's own attributes: the entry itself is asked about, not where it leads.
  const DWORD attributes = GetFileAttributesW(windows::SystemPath(path).c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) return windows::LastError();
  if (attributes & FILE_ATTRIBUTE_REPARSE_POINT) return EEXIST;
  return (attributes & FILE_ATTRIBUTE_DIRECTORY) ? EISDIR : 0;
}

#endif

int TryCopyToNewFile(const std::string& from, const std::string& to) {
  const int error = CopyToNewFile(from, to);
  if (error == 0) RemoveFileQuietly(PathFromUtf8(to).native());
  return error;
}

}  // namespace platform
