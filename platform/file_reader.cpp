#include "platform/file_reader.h"

#include <cerrno>
#include <utility>

#ifdef _WIN32
#include <windows.h>

#include "platform/paths.h"
#include "platform/windows_error.h"
#include "platform/windows_path.h"
#include "platform/windows_text.h"
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace platform {

#ifndef _WIN32

namespace {

// Opens the file and checks that it is a regular file of at most `maxSize` bytes.
// Returns 0 with `fd` and `length` set, or the error number with nothing left open.
// `folder` is a folder descriptor that `path` is relative to, or AT_FDCWD.
int OpenForReading(int folder, const std::string& path, std::uint64_t maxSize, Access access,
                   int& fd, std::uint64_t& length) {
  const int mode = access == Access::kReadWrite ? O_RDWR : O_RDONLY;
  // Not blocking: opening a pipe without a writer would otherwise wait for one.
  fd = ::openat(folder, path.c_str(), mode | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return errno;
  struct stat info {};
  int error = 0;
  if (::fstat(fd, &info) != 0) {
    error = errno;
  } else if (S_ISDIR(info.st_mode)) {
    error = EISDIR;
  } else if (!S_ISREG(info.st_mode)) {
    error = ENOTSUP;
  } else if (static_cast<std::uint64_t>(info.st_size) > maxSize) {
    error = EFBIG;
  }
  if (error != 0) {
    ::close(fd);
    fd = -1;
    return error;
  }
  length = static_cast<std::uint64_t>(info.st_size);
  return 0;
}

// Reads up to `count` bytes at `offset`, stopping early where the file now ends.
int ReadUpTo(int fd, std::uint64_t offset, std::uint8_t* into, std::size_t count,
             std::size_t& got) {
  got = 0;
  while (got < count) {
    const ssize_t n = ::pread(fd, into + got, count - got, static_cast<off_t>(offset + got));
    if (n < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    if (n == 0) break;
    got += static_cast<std::size_t>(n);
  }
  return 0;
}

}  // namespace

int ReadWholeFile(const std::string& path, std::uint64_t maxSize, std::vector<std::uint8_t>& out) {
  out.clear();
  int fd = -1;
  std::uint64_t length = 0;
  int error = OpenForReading(AT_FDCWD, path, maxSize, Access::kRead, fd, length);
  if (error != 0) return error;
  out.resize(static_cast<std::size_t>(length));
  std::size_t got = 0;
  error = ReadUpTo(fd, 0, out.data(), out.size(), got);
  ::close(fd);
  out.resize(error == 0 ? got : 0);
  return error;
}

int FileReader::Open(const std::string& path, std::uint64_t maxSize, Access access) {
  Close();
  return OpenForReading(AT_FDCWD, path, maxSize, access, fd_, size_);
}

int FileReader::OpenIn(const Folder& folder, const std::string& name, std::uint64_t maxSize,
                       Access access) {
  Close();
  if (folder.fd_ < 0) return EBADF;
  return OpenForReading(folder.fd_, name, maxSize, access, fd_, size_);
}

int Folder::Open(const std::string& path) {
  Close();
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_DIRECTORY);
  if (fd < 0) return errno;
  fd_ = fd;
  path_ = path;
  return 0;
}

void Folder::Close() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  path_.clear();
}

bool Folder::IsOpen() const { return fd_ >= 0; }

void FileReader::Close() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  size_ = 0;
}

bool FileReader::IsOpen() const { return fd_ >= 0; }

int FileReader::ReadAt(std::uint64_t offset, void* into, std::size_t count, std::size_t& got) {
  got = 0;
  if (fd_ < 0) return EBADF;
  return ReadUpTo(fd_, offset, static_cast<std::uint8_t*>(into), count, got);
}

FileReader::FileReader(FileReader&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), size_(std::exchange(other.size_, 0)) {}

FileReader& FileReader::operator=(FileReader&& other) noexcept {
  if (this != &other) {
    Close();
    fd_ = std::exchange(other.fd_, -1);
    size_ = std::exchange(other.size_, 0);
  }
  return *this;
}

#else  // _WIN32

namespace {

// Opens the file and checks its kind and length as the POSIX version does. Every kind of
// sharing is allowed, so that the file can still be replaced, renamed or read by others
// while it is open here.
int OpenForReading(const std::string& path, std::uint64_t maxSize, Access access, HANDLE& file,
                   std::uint64_t& length) {
  const std::wstring wide = windows::SystemPath(path);
  // A read-only file is refused for writing whoever asks, as the replacement refuses it.
  if (access == Access::kReadWrite) {
    const DWORD attributes = GetFileAttributesW(wide.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY) &&
        !(attributes & FILE_ATTRIBUTE_DIRECTORY)) {
      file = nullptr;
      return windows::ErrorFromCode(ERROR_FILE_READ_ONLY);
    }
  }
  const DWORD rights = access == Access::kReadWrite ? GENERIC_READ | GENERIC_WRITE : GENERIC_READ;
  // Backup semantics lets a folder open, so that it is told apart from a missing file.
  file = CreateFileW(wide.c_str(), rights, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                     nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    file = nullptr;
    const DWORD code = GetLastError();
    const DWORD attributes = GetFileAttributesW(wide.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY)) {
      return EISDIR;
    }
    if (code == ERROR_ACCESS_DENIED && attributes != INVALID_FILE_ATTRIBUTES &&
        (attributes & FILE_ATTRIBUTE_READONLY)) {
      return windows::ErrorFromCode(ERROR_FILE_READ_ONLY);
    }
    return windows::ErrorFromCode(code);
  }
  int error = 0;
  BY_HANDLE_FILE_INFORMATION info{};
  LARGE_INTEGER size{};
  if (GetFileType(file) != FILE_TYPE_DISK) {
    error = ENOTSUP;
  } else if (!GetFileInformationByHandle(file, &info)) {
    error = windows::LastError();
  } else if (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
    error = EISDIR;
  } else if (!GetFileSizeEx(file, &size)) {
    error = windows::LastError();
  } else if (static_cast<std::uint64_t>(size.QuadPart) > maxSize) {
    error = EFBIG;
  }
  if (error != 0) {
    CloseHandle(file);
    file = nullptr;
    return error;
  }
  length = static_cast<std::uint64_t>(size.QuadPart);
  return 0;
}

// Reads up to `count` bytes at `offset`, stopping early where the file now ends.
int ReadUpTo(HANDLE file, std::uint64_t offset, std::uint8_t* into, std::size_t count,
             std::size_t& got) {
  got = 0;
  while (got < count) {
    const std::size_t left = count - got;
    const DWORD chunk = left > 0x40000000 ? 0x40000000 : static_cast<DWORD>(left);
    const std::uint64_t at = offset + got;
    OVERLAPPED position{};
    position.Offset = static_cast<DWORD>(at);
    position.OffsetHigh = static_cast<DWORD>(at >> 32);
    DWORD n = 0;
    if (!ReadFile(file, into + got, chunk, &n, &position)) {
      const DWORD code = GetLastError();
      if (code == ERROR_HANDLE_EOF) break;
      return windows::ErrorFromCode(code);
    }
    if (n == 0) break;
    got += n;
  }
  return 0;
}

}  // namespace

int ReadWholeFile(const std::string& path, std::uint64_t maxSize, std::vector<std::uint8_t>& out) {
  out.clear();
  HANDLE file = nullptr;
  std::uint64_t length = 0;
  int error = OpenForReading(path, maxSize, Access::kRead, file, length);
  if (error != 0) return error;
  out.resize(static_cast<std::size_t>(length));
  std::size_t got = 0;
  error = ReadUpTo(file, 0, out.data(), out.size(), got);
  CloseHandle(file);
  out.resize(error == 0 ? got : 0);
  return error;
}

int FileReader::Open(const std::string& path, std::uint64_t maxSize, Access access) {
  Close();
  HANDLE file = nullptr;
  const int error = OpenForReading(path, maxSize, access, file, size_);
  handle_ = file;
  return error;
}

int FileReader::OpenIn(const Folder& folder, const std::string& name, std::uint64_t maxSize,
                       Access access) {
  Close();
  if (folder.path_.empty()) return EBADF;
  return Open(JoinPath(folder.path_, name), maxSize, access);
}

// Without a folder descriptor the folder is only checked and remembered by its path.
int Folder::Open(const std::string& path) {
  Close();
  const DWORD attributes = GetFileAttributesW(windows::SystemPath(path).c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) return windows::LastError();
  if (!(attributes & FILE_ATTRIBUTE_DIRECTORY)) return ENOTDIR;
  path_ = path;
  return 0;
}

void Folder::Close() { path_.clear(); }

bool Folder::IsOpen() const { return !path_.empty(); }

void FileReader::Close() {
  if (handle_ != nullptr) CloseHandle(handle_);
  handle_ = nullptr;
  size_ = 0;
}

bool FileReader::IsOpen() const { return handle_ != nullptr; }

int FileReader::ReadAt(std::uint64_t offset, void* into, std::size_t count, std::size_t& got) {
  got = 0;
  if (handle_ == nullptr) return EBADF;
  return ReadUpTo(handle_, offset, static_cast<std::uint8_t*>(into), count, got);
}

FileReader::FileReader(FileReader&& other) noexcept
    : handle_(std::exchange(other.handle_, nullptr)), size_(std::exchange(other.size_, 0)) {}

FileReader& FileReader::operator=(FileReader&& other) noexcept {
  if (this != &other) {
    Close();
    handle_ = std::exchange(other.handle_, nullptr);
    size_ = std::exchange(other.size_, 0);
  }
  return *this;
}

#endif

FileReader::~FileReader() { Close(); }
Folder::~Folder() { Close(); }

}  // namespace platform
