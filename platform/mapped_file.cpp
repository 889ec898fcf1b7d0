#include "platform/mapped_file.h"

#include <cerrno>
#include <utility>

#ifdef _WIN32
#include <cstdio>
#include <filesystem>
#include <system_error>
#else
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace platform {

#ifndef _WIN32

namespace {

// Opens the file and checks that it is a regular file of at most `maxSize` bytes.
// Returns 0 with `fd` and `length` set, or the error number with nothing left open.
int OpenForWholeRead(const std::string& path, std::uint64_t maxSize, int& fd,
                     std::uint64_t& length) {
  // Not blocking: opening a pipe without a writer would otherwise wait for one.
  fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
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

// Reads up to `length` bytes into `into`, stopping early where the file now ends.
// Returns 0 with `got` set, or the error number.
int ReadUpTo(int fd, std::uint8_t* into, std::size_t length, std::size_t& got) {
  got = 0;
  while (got < length) {
    const ssize_t n = ::read(fd, into + got, length - got);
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
  int error = OpenForWholeRead(path, maxSize, fd, length);
  if (error != 0) return error;
  out.resize(static_cast<std::size_t>(length));
  std::size_t got = 0;
  error = ReadUpTo(fd, out.data(), out.size(), got);
  ::close(fd);
  out.resize(error == 0 ? got : 0);
  return error;
}

int MappedFile::Open(const std::string& path, std::uint64_t maxSize) {
  Close();
  int fd = -1;
  std::uint64_t length = 0;
  int error = OpenForWholeRead(path, maxSize, fd, length);
  if (error != 0) return error;
  if (length == 0) {
    ::close(fd);  // nothing to map or read
    return 0;
  }
  const auto bytes = static_cast<std::size_t>(length);
  void* mapping = ::mmap(nullptr, bytes, PROT_READ, MAP_PRIVATE, fd, 0);
  if (mapping != MAP_FAILED) {
    ::close(fd);  // the mapping keeps the file's pages reachable
    mapping_ = mapping;
    mappingLength_ = bytes;
    data_ = static_cast<const std::uint8_t*>(mapping);
    size_ = bytes;
    return 0;
  }
  // A file system that cannot map: read the file instead. The buffer only ever grows, so
  // a run over many files allocates once for the largest.
  if (buffer_.size() < bytes) buffer_.resize(bytes);
  std::size_t got = 0;
  error = ReadUpTo(fd, buffer_.data(), bytes, got);
  ::close(fd);
  if (error != 0) return error;
  data_ = buffer_.data();
  size_ = got;
  return 0;
}

void MappedFile::Close() {
  if (mapping_ != nullptr) ::munmap(mapping_, mappingLength_);
  mapping_ = nullptr;
  mappingLength_ = 0;
  data_ = nullptr;
  size_ = 0;
}

#else  // _WIN32

// Read whole rather than mapped: the view is a buffer kept from file to file.
int ReadWholeFile(const std::string& path, std::uint64_t maxSize, std::vector<std::uint8_t>& out) {
  out.clear();
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) return errno;
  std::error_code ec;
  const std::filesystem::file_type kind = std::filesystem::status(path, ec).type();
  std::uintmax_t length = 0;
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
  if (error == 0) {
    out.resize(static_cast<std::size_t>(length));
    const std::size_t got = out.empty() ? 0 : std::fread(out.data(), 1, out.size(), file);
    if (got != out.size() && std::ferror(file)) error = EIO;
    out.resize(error == 0 ? got : 0);
  }
  std::fclose(file);
  return error;
}

int MappedFile::Open(const std::string& path, std::uint64_t maxSize) {
  Close();
  const int error = ReadWholeFile(path, maxSize, buffer_);
  if (error != 0) return error;
  data_ = buffer_.data();
  size_ = buffer_.size();
  return 0;
}

void MappedFile::Close() {
  data_ = nullptr;
  size_ = 0;
}

#endif

MappedFile::~MappedFile() { Close(); }

MappedFile::MappedFile(MappedFile&& other) noexcept { *this = std::move(other); }

MappedFile& MappedFile::operator=(MappedFile&& other) noexcept {
  if (this != &other) {
    Close();
    mapping_ = std::exchange(other.mapping_, nullptr);
    mappingLength_ = std::exchange(other.mappingLength_, 0);
    buffer_ = std::move(other.buffer_);
    data_ = std::exchange(other.data_, nullptr);
    size_ = std::exchange(other.size_, 0);
  }
  return *this;
}

}  // namespace platform
