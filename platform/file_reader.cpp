#include "platform/file_reader.h"

#include <cerrno>
#include <utility>

#ifdef _WIN32
#include <filesystem>
#include <system_error>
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

// Opens the file and checks its kind and length as the POSIX version does.
int OpenForReading(const std::string& path, std::uint64_t maxSize, Access access, std::FILE*& file,
                   std::uint64_t& length) {
  file = std::fopen(path.c_str(), access == Access::kReadWrite ? "r+b" : "rb");
  if (file == nullptr) return errno;
  std::error_code ec;
  const std::filesystem::file_type kind = std::filesystem::status(path, ec).type();
  int error = 0;
  if (ec) {
    error = EIO;
  } else if (kind == std::filesystem::file_type::directory) {
    error = EISDIR;
  } else if (kind != std::filesystem::file_type::regular) {
    error = ENOTSUP;
  } else {
    length = std::filesystem::file_size(path, ec);
    if (ec) {
      error = EIO;
    } else if (length > maxSize) {
      error = EFBIG;
    }
  }
  if (error != 0) {
    std::fclose(file);
    file = nullptr;
  }
  return error;
}

int ReadUpTo(std::FILE* file, std::uint64_t offset, std::uint8_t* into, std::size_t count,
             std::size_t& got) {
  got = 0;
  if (_fseeki64(file, static_cast<long long>(offset), SEEK_SET) != 0) return EIO;
  got = count == 0 ? 0 : std::fread(into, 1, count, file);
  return got != count && std::ferror(file) ? EIO : 0;
}

}  // namespace

int ReadWholeFile(const std::string& path, std::uint64_t maxSize, std::vector<std::uint8_t>& out) {
  out.clear();
  std::FILE* file = nullptr;
  std::uint64_t length = 0;
  int error = OpenForReading(path, maxSize, Access::kRead, file, length);
  if (error != 0) return error;
  out.resize(static_cast<std::size_t>(length));
  std::size_t got = 0;
  error = ReadUpTo(file, 0, out.data(), out.size(), got);
  std::fclose(file);
  out.resize(error == 0 ? got : 0);
  return error;
}

int FileReader::Open(const std::string& path, std::uint64_t maxSize, Access access) {
  Close();
  return OpenForReading(path, maxSize, access, file_, size_);
}

int FileReader::OpenIn(const Folder& folder, const std::string& name, std::uint64_t maxSize,
                       Access access) {
  Close();
  if (folder.path_.empty()) return EBADF;
  const char last = folder.path_.back();
  return Open(last == '/' || last == '\\' ? folder.path_ + name : folder.path_ + '/' + name,
              maxSize, access);
}

// Without a folder descriptor the folder is only checked and remembered by its path.
int Folder::Open(const std::string& path) {
  Close();
  std::error_code ec;
  const std::filesystem::file_type kind = std::filesystem::status(path, ec).type();
  if (kind == std::filesystem::file_type::not_found) return ENOENT;
  if (ec) return EIO;
  if (kind != std::filesystem::file_type::directory) return ENOTDIR;
  path_ = path;
  return 0;
}

void Folder::Close() { path_.clear(); }

bool Folder::IsOpen() const { return !path_.empty(); }

void FileReader::Close() {
  if (file_ != nullptr) std::fclose(file_);
  file_ = nullptr;
  size_ = 0;
}

bool FileReader::IsOpen() const { return file_ != nullptr; }

int FileReader::ReadAt(std::uint64_t offset, void* into, std::size_t count, std::size_t& got) {
  got = 0;
  if (file_ == nullptr) return EBADF;
  return ReadUpTo(file_, offset, static_cast<std::uint8_t*>(into), count, got);
}

FileReader::FileReader(FileReader&& other) noexcept
    : file_(std::exchange(other.file_, nullptr)), size_(std::exchange(other.size_, 0)) {}

FileReader& FileReader::operator=(FileReader&& other) noexcept {
  if (this != &other) {
    Close();
    file_ = std::exchange(other.file_, nullptr);
    size_ = std::exchange(other.size_, 0);
  }
  return *this;
}

#endif

FileReader::~FileReader() { Close(); }
Folder::~Folder() { Close(); }

}  // namespace platform
