/*
 * Wraps one open file handle (a descriptor on POSIX, a HANDLE on Windows) with positioned reads
 * and writes, resizing, flushing and closing. Each call reports failure as false plus an error
 * number in an out-parameter, and leaves that number untouched on success. The handle has one
 * owner: moves hand it over and leave kClosed behind, and the destructor closes it, dropping any
 * close error. CopyFileContents chains ReadAt, WriteAllAt, SetSize and Sync to copy one file's
 * leading bytes into another in chunks of at most 1 MiB.
 */
#include "platform/native_file.h"

#include <algorithm>
#include <cerrno>
#include <utility>
#include <vector>

#ifdef _WIN32
#include "platform/windows_error.h"
#include "platform/windows_replace_calls.h"
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace platform {

NativeFile::NativeFile(NativeFile&& other) noexcept
    : handle_(std::exchange(other.handle_, kClosed)) {}

NativeFile& NativeFile::operator=(NativeFile&& other) noexcept {
  if (this != &other) {
    int ignored = 0;
    // The handle held until now is closed first, or it would leak; its close error is dropped.
    Close(ignored);
    handle_ = std::exchange(other.handle_, kClosed);
  }
  return *this;
}

NativeFile::~NativeFile() {
  int ignored = 0;
  Close(ignored);
}

bool NativeFile::IsOpen() const { return handle_ != kClosed; }

#ifndef _WIN32

namespace {

NativeFile::Handle OpenWith(const SystemPathString& path, int flags, unsigned mode, int& error) {
  // O_CLOEXEC keeps the descriptor out of programs started by exec. The mode matters only when
  // O_CREAT creates the file.
  const int fd = ::open(path.c_str(), flags | O_CLOEXEC, static_cast<mode_t>(mode));
  if (fd < 0) error = errno;
  return fd;
}

}  // namespace

NativeFile NativeFile::OpenForUpdate(const SystemPathString& path, int& error) {
  return NativeFile(OpenWith(path, O_RDWR, 0, error));
}

NativeFile NativeFile::OpenForReading(const SystemPathString& path, int& error) {
  return NativeFile(OpenWith(path, O_RDONLY, 0, error));
}

NativeFile NativeFile::CreateNew(const SystemPathString& path, unsigned mode, int& error) {
  // O_EXCL makes the open fail when the name already exists, so this never opens an existing file.
  return NativeFile(OpenWith(path, O_WRONLY | O_CREAT | O_EXCL, mode, error));
}

bool NativeFile::Examine(std::uint64_t& size, std::uint32_t& names, int& error) const {
  struct stat st {};
  if (::fstat(handle_, &st) != 0) {
    error = errno;
    return false;
  }
  size = static_cast<std::uint64_t>(st.st_size);
  // st_nlink counts the file's hard links; above 1, WriteInPlaceWhenLinked writes in place.
  names = static_cast<std::uint32_t>(st.st_nlink);
  return true;
}

bool NativeFile::ReadAt(unsigned char* bytes, std::size_t size, std::uint64_t offset,
                        std::size_t& got, int& error) const {
  for (;;) {
    // pread leaves the file position alone. A short count is returned as it is, and 0 means end of
    // file.
    const ssize_t read = ::pread(handle_, bytes, size, static_cast<off_t>(offset));
    if (read >= 0) {
      got = static_cast<std::size_t>(read);
      return true;
    }
    // A read interrupted by a signal before any byte arrived is simply retried.
    if (errno != EINTR) {
      error = errno;
      return false;
    }
  }
}

bool NativeFile::WriteAllAt(const unsigned char* bytes, std::size_t size, std::uint64_t offset,
                            int& error) {
  while (size > 0) {
    const ssize_t written = ::pwrite(handle_, bytes, size, static_cast<off_t>(offset));
    if (written < 0) {
      if (errno == EINTR) continue;
      error = errno;
      return false;
    }
    // A zero count for a nonzero size would loop forever, so it is reported as a full disk.
    if (written == 0) {
      error = ENOSPC;
      return false;
    }
    bytes += written;
    size -= static_cast<std::size_t>(written);
    offset += static_cast<std::uint64_t>(written);
  }
  return true;
}

bool NativeFile::SetSize(std::uint64_t size, int& error) {
  // ftruncate both cuts and extends; extended bytes read as zeros.
  if (::ftruncate(handle_, static_cast<off_t>(size)) == 0) return true;
  error = errno;
  return false;
}

bool NativeFile::Sync(int& error) {
  if (::fsync(handle_) == 0) return true;
  error = errno;
  return false;
}

bool NativeFile::Close(int& error) {
  if (handle_ == kClosed) return true;
  // The handle is marked closed before the result is known, so a failed close is never tried
  // again; a later Close returns true.
  const bool closed = ::close(std::exchange(handle_, kClosed)) == 0;
  if (!closed) error = errno;
  return closed;
}

// The result is ignored, so a missing file is no failure.
void RemoveFileQuietly(const SystemPathString& path) { ::unlink(path.c_str()); }

#else  // _WIN32

namespace {

NativeFile::Handle OpenWith(const SystemPathString& path, DWORD rights, DWORD sharing,
                            DWORD disposition, int& error) {
  HANDLE file = CreateFileW(path.c_str(), rights, sharing, nullptr, disposition,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) error = windows::LastError();
  return file;
}

// Sharing read, write and delete lets others open, rename or delete the file while this handle is
// open.
constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

OVERLAPPED At(std::uint64_t offset) {
  OVERLAPPED at{};
  // The 64-bit offset is split into 32-bit halves: 0x100000010 gives Offset 0x10 and OffsetHigh 1.
  at.Offset = static_cast<DWORD>(offset);
  at.OffsetHigh = static_cast<DWORD>(offset >> 32);
  return at;
}

}  // namespace

NativeFile NativeFile::OpenForUpdate(const SystemPathString& path, int& error) {
  return NativeFile(OpenWith(path, GENERIC_READ | GENERIC_WRITE, kShareAll, OPEN_EXISTING, error));
}

NativeFile NativeFile::OpenForReading(const SystemPathString& path, int& error) {
  return NativeFile(OpenWith(path, GENERIC_READ, kShareAll, OPEN_EXISTING, error));
}

NativeFile NativeFile::CreateNew(const SystemPathString& path, unsigned, int& error) {
  // Nobody else may open it while it is being written.
  return NativeFile(OpenWith(path, GENERIC_READ | GENERIC_WRITE, 0, CREATE_NEW, error));
}

bool NativeFile::Examine(std::uint64_t& size, std::uint32_t& names, int& error) const {
  BY_HANDLE_FILE_INFORMATION info{};
  if (!GetFileInformationByHandle(handle_, &info)) {
    error = windows::LastError();
    return false;
  }
  size = (static_cast<std::uint64_t>(info.nFileSizeHigh) << 32) | info.nFileSizeLow;
  names = info.nNumberOfLinks;
  return true;
}

bool NativeFile::ReadAt(unsigned char* bytes, std::size_t size, std::uint64_t offset,
                        std::size_t& got, int& error) const {
  // ReadFile takes a DWORD count, so a request is capped at 1 GiB; the caller learns from `got`
  // that it read less.
  const DWORD chunk = size > 0x40000000 ? 0x40000000 : static_cast<DWORD>(size);
  OVERLAPPED at = At(offset);
  DWORD read = 0;
  if (!ReadFile(handle_, bytes, chunk, &read, &at)) {
    const DWORD code = GetLastError();
    // Reading at or past the end is reported as 0 bytes read, the same as pread.
    if (code != ERROR_HANDLE_EOF) {
      error = windows::ErrorFromCode(code);
      return false;
    }
    read = 0;
  }
  got = read;
  return true;
}

bool NativeFile::WriteAllAt(const unsigned char* bytes, std::size_t size, std::uint64_t offset,
                            int& error) {
  const auto& write = windows::CurrentReplaceCalls().writeFile;
  while (size > 0) {
    const DWORD chunk = size > 0x40000000 ? 0x40000000 : static_cast<DWORD>(size);
    DWORD written = 0;
    // The call returns 0 or a Windows error code, and sets `written`.
    const DWORD code = write(handle_, bytes, chunk, offset, written);
    if (code != 0) {
      error = windows::ErrorFromCode(code);
      return false;
    }
    if (written == 0) {
      error = ENOSPC;
      return false;
    }
    bytes += written;
    size -= written;
    offset += written;
  }
  return true;
}

bool NativeFile::SetSize(std::uint64_t size, int& error) {
  FILE_END_OF_FILE_INFO end{};
  end.EndOfFile.QuadPart = static_cast<LONGLONG>(size);
  // FileEndOfFileInfo moves the end of the file, cutting it or extending it.
  if (SetFileInformationByHandle(handle_, FileEndOfFileInfo, &end, sizeof end)) return true;
  error = windows::LastError();
  return false;
}

bool NativeFile::Sync(int& error) {
  if (FlushFileBuffers(handle_)) return true;
  error = windows::LastError();
  return false;
}

bool NativeFile::Close(int& error) {
  if (handle_ == kClosed) return true;
  const bool closed = CloseHandle(std::exchange(handle_, kClosed)) != 0;
  if (!closed) error = windows::LastError();
  return closed;
}

void RemoveFileQuietly(const SystemPathString& path) {
  // DeleteFileW fails on a read-only file, so its attributes are reset first; both results are
  // ignored.
  SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
  DeleteFileW(path.c_str());
}

#endif

// Always closes. When the write already failed, its error is kept; only a write that succeeded
// reports the close's error.
bool NativeFile::CloseAfterWriting(bool written, int& error) {
  int closeError = 0;
  if (Close(closeError)) return written;
  if (written) error = closeError;
  return false;
}

// Copies the first `size` bytes of `from` to the start of `to`, then cuts `to` to that size
// and waits for the disk.
bool CopyFileContents(const NativeFile& from, NativeFile& to, std::uint64_t size, int& error) {
  // The buffer holds min(size, 1 MiB): a 3 MiB file takes three rounds, and a size of 0 skips the
  // loop, leaving only the cut to 0 and the sync.
  std::vector<unsigned char> buffer(
      static_cast<std::size_t>(std::min<std::uint64_t>(size, 1 << 20)));
  std::uint64_t done = 0;
  while (done < size) {
    const auto want = static_cast<std::size_t>(
        std::min<std::uint64_t>(size - done, static_cast<std::uint64_t>(buffer.size())));
    std::size_t got = 0;
    if (!from.ReadAt(buffer.data(), want, done, got, error)) return false;
    // A read of 0 before `size` bytes were copied means `from` ended early.
    if (got == 0) {
      error = EIO;  // the file shrank under us
      return false;
    }
    if (!to.WriteAllAt(buffer.data(), got, done, error)) return false;
    done += got;
  }
  // SetSize cuts a longer `to` down to exactly `size`.
  return to.SetSize(size, error) && to.Sync(error);
}

}  // namespace platform
