#include "platform/file_copy.h"

#include <cerrno>
#include <csignal>
#include <vector>

#ifdef _WIN32
#include <windows.h>

#include "platform/windows_error.h"
#include "platform/windows_text.h"
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace platform {

#ifndef _WIN32

namespace {

// Copies everything `from` holds to `to`; returns 0 or the error number.
int CopyAll(int from, int to) {
  std::vector<char> buffer(1 << 20);
  for (;;) {
    const ssize_t got = ::read(from, buffer.data(), buffer.size());
    if (got < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    if (got == 0) return 0;
    const char* next = buffer.data();
    std::size_t left = static_cast<std::size_t>(got);
    while (left > 0) {
      const ssize_t written = ::write(to, next, left);
      if (written < 0) {
        if (errno == EINTR) continue;
        return errno;
      }
      if (written == 0) return ENOSPC;
      next += written;
      left -= static_cast<std::size_t>(written);
    }
  }
}

}  // namespace

int CopyToNewFile(const std::string& from, const std::string& to) {
  // A copy larger than the size limit must fail with an error, not kill the process.
  std::signal(SIGXFSZ, SIG_IGN);
  const int source = ::open(from.c_str(), O_RDONLY | O_CLOEXEC);
  if (source < 0) return errno;
  struct stat st {};
  int error = ::fstat(source, &st) != 0 ? errno : 0;
  if (error == 0 && !S_ISREG(st.st_mode)) error = S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
  if (error != 0) {
    ::close(source);
    return error;
  }
  // O_EXCL refuses any existing entry, a dangling link included.
  const int copy = ::open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, st.st_mode & 0777);
  if (copy < 0) {
    error = errno;
    ::close(source);
    return error;
  }
  error = CopyAll(source, copy);
  if (error == 0 && ::fsync(copy) != 0) error = errno;
  if (::close(copy) != 0 && error == 0) error = errno;
  ::close(source);
  if (error != 0) ::unlink(to.c_str());
  return error;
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

#endif

}  // namespace platform
