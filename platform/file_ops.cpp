#include "platform/file_ops.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <random>

#ifdef _WIN32
#include <io.h>
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace platform {

std::string SystemMessage(int error) {
  std::string text = std::strerror(error);
  while (!text.empty()) {
    unsigned char last = static_cast<unsigned char>(text.back());
    if (last == ' ' || last == '.' || last < 0x20 || last == 0x7F) {
      text.pop_back();
    } else {
      break;
    }
  }
  return text;
}

#ifndef _WIN32

namespace {

// A fresh name in the target's folder. The target's own name is shortened when needed so
// that the temporary name still fits the file system's limit on one name.
std::string TemporaryNameBeside(const std::string& target) {
  static std::mt19937_64 generator{std::random_device{}()};
  constexpr std::size_t kNameLimit = 255;
  char suffix[32];
  const int suffixLength = std::snprintf(suffix, sizeof suffix, ".%016llx.tmp",
                                         static_cast<unsigned long long>(generator()));
  const std::size_t slash = target.find_last_of('/');
  const std::size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
  const std::size_t keep = kNameLimit - static_cast<std::size_t>(suffixLength);
  std::string name = target.substr(0, std::min(target.size(), nameStart + keep));
  return name + suffix;
}

// Follows links so that replacing a linked file replaces what the link names.
std::string ResolveTarget(const std::string& target) {
  std::error_code ec;
  auto status = std::filesystem::symlink_status(target, ec);
  if (!ec && std::filesystem::is_symlink(status)) {
    auto resolved = std::filesystem::weakly_canonical(target, ec);
    if (!ec) return resolved.string();
  }
  return target;
}

bool WriteAll(int fd, const unsigned char* bytes, std::size_t size, int& error) {
  while (size > 0) {
    ssize_t written = ::write(fd, bytes, size);
    if (written < 0) {
      if (errno == EINTR) continue;
      error = errno;
      return false;
    }
    if (written == 0) {
      error = ENOSPC;
      return false;
    }
    bytes += written;
    size -= static_cast<std::size_t>(written);
  }
  return true;
}

}  // namespace

int ReplaceFileContents(const std::string& targetPath, const void* bytes, std::size_t size) {
  // A file larger than the size limit must fail with an error, not kill the process.
  std::signal(SIGXFSZ, SIG_IGN);

  const std::string target = ResolveTarget(targetPath);
  struct stat old {};
  const bool exists = ::stat(target.c_str(), &old) == 0;
  if (exists) {
    if (S_ISDIR(old.st_mode)) return EISDIR;
    if ((old.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) return EACCES;
    if (::access(target.c_str(), W_OK) != 0) return errno;
  }

  std::string temporary;
  const mode_t mode = exists ? (old.st_mode & 07777) : 0666;
  int fd = -1;
  // A name already taken (a leftover, or a forked process with the same random sequence)
  // is not a failure: draw another one.
  for (int attempt = 0; attempt < 16 && fd < 0; ++attempt) {
    temporary = TemporaryNameBeside(target);
    fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
    if (fd < 0 && errno != EEXIST) return errno;
  }
  if (fd < 0) return EEXIST;

  int error = 0;
  bool ok = WriteAll(fd, static_cast<const unsigned char*>(bytes), size, error);
  if (ok && exists) {
    // The umask may have narrowed the mode; an owner other than us is kept when we may.
    if (::fchmod(fd, mode) != 0) { /* keep going: content matters more than mode */ }
    if (::geteuid() == 0) (void)!::fchown(fd, old.st_uid, old.st_gid);
  }
  if (ok && ::fsync(fd) != 0) {
    error = errno;
    ok = false;
  }
  if (::close(fd) != 0 && ok) {
    error = errno;
    ok = false;
  }
  if (ok && ::rename(temporary.c_str(), target.c_str()) != 0) {
    error = errno;
    ok = false;
  }
  if (!ok) {
    ::unlink(temporary.c_str());
    return error;
  }
  return 0;
}

int RenameNoReplace(const std::string& from, const std::string& to) {
  // link + unlink refuses an existing target atomically; fall back for file systems without links.
  if (::link(from.c_str(), to.c_str()) == 0) {
    if (::unlink(from.c_str()) != 0) {
      int error = errno;
      ::unlink(to.c_str());
      return error;
    }
    return 0;
  }
  int error = errno;
  // Only a file system or an entry that cannot take links (a folder) falls back to rename;
  // any other failure, a missing source among them, is the answer.
  if (error != EPERM && error != ENOTSUP && error != EOPNOTSUPP && error != EMLINK) return error;
  struct stat st {};
  if (::lstat(to.c_str(), &st) == 0) return EEXIST;
  if (::rename(from.c_str(), to.c_str()) != 0) return errno;
  return 0;
}

bool IsHiddenEntry(const std::filesystem::path& path) {
  const std::string name = path.filename().string();
  return !name.empty() && name[0] == '.' && name != "..";
}

int CheckReadWriteAccess(const std::string& path) {
  int fd = ::open(path.c_str(), O_RDWR | O_CLOEXEC);
  if (fd < 0) return errno;
  ::close(fd);
  return 0;
}

#else  // _WIN32

int ReplaceFileContents(const std::string& target, const void* bytes, std::size_t size) {
  DWORD attributes = GetFileAttributesA(target.c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY)) return EACCES;
  const std::string temporary = target + ".tmp~";
  HANDLE h = CreateFileA(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                         FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) return EACCES;
  const char* p = static_cast<const char*>(bytes);
  bool ok = true;
  while (ok && size > 0) {
    DWORD chunk = size > 0x40000000 ? 0x40000000 : static_cast<DWORD>(size);
    DWORD written = 0;
    ok = WriteFile(h, p, chunk, &written, nullptr) && written == chunk;
    p += chunk;
    size -= chunk;
  }
  ok = FlushFileBuffers(h) && ok;
  CloseHandle(h);
  if (ok && MoveFileExA(temporary.c_str(), target.c_str(),
                        MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    return 0;
  }
  DeleteFileA(temporary.c_str());
  return EIO;
}

int RenameNoReplace(const std::string& from, const std::string& to) {
  return MoveFileExA(from.c_str(), to.c_str(), 0) ? 0 : EEXIST;
}

bool IsHiddenEntry(const std::filesystem::path& path) {
  const std::string name = path.filename().string();
  if (!name.empty() && name[0] == '.' && name != "..") return true;
  DWORD attributes = GetFileAttributesA(path.string().c_str());
  return attributes != INVALID_FILE_ATTRIBUTES &&
         (attributes & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM));
}

int CheckReadWriteAccess(const std::string& path) {
  HANDLE h = CreateFileA(path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                         FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) return EACCES;
  CloseHandle(h);
  return 0;
}

#endif

}  // namespace platform
