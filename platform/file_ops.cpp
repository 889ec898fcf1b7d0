#include "platform/file_ops.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <random>
#include <vector>

#ifdef _WIN32
#include <windows.h>

#include <cwchar>

#include "platform/windows_error.h"
#include "platform/windows_path.h"
#include "platform/windows_replace_calls.h"
#include "platform/windows_text.h"
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace platform {

std::string SystemMessage(int error) {
#ifdef _WIN32
  std::string text = windows::MessageFor(error);
#else
  std::string text = std::strerror(error);
#endif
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

bool WriteAllAt(int fd, const unsigned char* bytes, std::size_t size, off_t offset, int& error) {
  while (size > 0) {
    ssize_t written = ::pwrite(fd, bytes, size, offset);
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
    offset += written;
  }
  return true;
}

// Copies the first `size` bytes of `from` to the start of `to`, then cuts `to` to that size
// and waits for the disk.
bool CopyContents(int from, int to, off_t size, int& error) {
  std::vector<unsigned char> buffer(static_cast<std::size_t>(std::min<off_t>(size, 1 << 20)));
  off_t done = 0;
  while (done < size) {
    const std::size_t want =
        static_cast<std::size_t>(std::min<off_t>(size - done, static_cast<off_t>(buffer.size())));
    const ssize_t got = ::pread(from, buffer.data(), want, done);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) {
      error = got < 0 ? errno : EIO;  // the file shrank under us
      return false;
    }
    if (!WriteAllAt(to, buffer.data(), static_cast<std::size_t>(got), done, error)) return false;
    done += got;
  }
  if (::ftruncate(to, size) != 0 || ::fsync(to) != 0) {
    error = errno;
    return false;
  }
  return true;
}

// Creates a fresh temporary file beside `target`; returns its descriptor, or -1 with `error`.
int CreateTemporaryBeside(const std::string& target, mode_t mode, std::string& temporary,
                          int& error) {
  // A name already taken (a leftover, or a forked process with the same random sequence)
  // is not a failure: draw another one.
  for (int attempt = 0; attempt < 16; ++attempt) {
    temporary = TemporaryNameBeside(target);
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
    if (fd >= 0) return fd;
    if (errno != EEXIST) {
      error = errno;
      return -1;
    }
  }
  error = EEXIST;
  return -1;
}

// A file with more than one name is written in place, so that every name sees the new bytes
// (a rename would give this name a new file and leave the others with the old one). Its old
// bytes are first copied to a temporary file beside it and put on disk; a failed write puts
// them back. Only when even that fails is the copy left behind, as the one complete copy of
// the old bytes.
int RewriteInPlace(const std::string& target, const unsigned char* bytes, std::size_t size) {
  const int fd = ::open(target.c_str(), O_RDWR | O_CLOEXEC);
  if (fd < 0) return errno;
  int error = 0;
  struct stat now {};
  if (::fstat(fd, &now) != 0) {
    error = errno;
    ::close(fd);
    return error;
  }
  std::string temporary;
  const int copy = CreateTemporaryBeside(target, 0600, temporary, error);
  if (copy < 0) {
    ::close(fd);
    return error;
  }
  bool kept = CopyContents(fd, copy, now.st_size, error);
  if (::close(copy) != 0 && kept) {
    error = errno;
    kept = false;
  }
  if (!kept) {
    ::unlink(temporary.c_str());
    ::close(fd);
    return error;
  }

  bool ok = WriteAllAt(fd, bytes, size, 0, error);
  if (ok && (::ftruncate(fd, static_cast<off_t>(size)) != 0 || ::fsync(fd) != 0)) {
    error = errno;
    ok = false;
  }
  bool restored = ok;
  if (!ok) {
    int ignored = 0;
    const int old = ::open(temporary.c_str(), O_RDONLY | O_CLOEXEC);
    restored = old >= 0 && CopyContents(old, fd, now.st_size, ignored);
    if (old >= 0) ::close(old);
  }
  ::close(fd);  // the bytes are on disk already (or put back): fsync has answered
  if (restored) ::unlink(temporary.c_str());
  return ok ? 0 : error;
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
    if (S_ISREG(old.st_mode) && old.st_nlink > 1) {
      return RewriteInPlace(target, static_cast<const unsigned char*>(bytes), size);
    }
  }

  std::string temporary;
  const mode_t mode = exists ? (old.st_mode & 07777) : 0666;
  int error = 0;
  const int fd = CreateTemporaryBeside(target, mode, temporary, error);
  if (fd < 0) return error;

  // A fresh temporary file: written from its start.
  bool ok = WriteAllAt(fd, static_cast<const unsigned char*>(bytes), size, 0, error);
  if (ok && exists) {
    // The umask may have narrowed the mode; an owner other than us is kept when we may.
    if (::fchmod(fd, mode) != 0) { /* keep going: content matters more than mode */
    }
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

int CheckReadWriteAccess(const std::string& path) {
  int fd = ::open(path.c_str(), O_RDWR | O_CLOEXEC);
  if (fd < 0) return errno;
  ::close(fd);
  return 0;
}

#else  // _WIN32

namespace windows {
namespace {

// A fresh name in the target's folder, different for every write: a temporary file left by a
// crash never stands in the way of a later save. The target's own name is shortened when
// needed so that the temporary name still fits the limit on one name.
std::wstring TemporaryNameBeside(const std::wstring& target) {
  static std::mt19937_64 generator{std::random_device{}() ^ GetCurrentProcessId()};
  constexpr std::size_t kNameLimit = 255;
  wchar_t suffix[32];
  const int suffixLength =
      std::swprintf(suffix, 32, L".%016llx.tmp", static_cast<unsigned long long>(generator()));
  const std::size_t slash = target.find_last_of(L"\\/");
  const std::size_t nameStart = slash == std::wstring::npos ? 0 : slash + 1;
  const std::size_t keep = kNameLimit - static_cast<std::size_t>(suffixLength);
  return target.substr(0, std::min(target.size(), nameStart + keep)) + suffix;
}

bool WriteAll(HANDLE file, const unsigned char* bytes, std::size_t size, int& error) {
  while (size > 0) {
    const DWORD chunk = size > 0x40000000 ? 0x40000000 : static_cast<DWORD>(size);
    DWORD written = 0;
    if (!WriteFile(file, bytes, chunk, &written, nullptr)) {
      error = windows::LastError();
      return false;
    }
    if (written == 0) {
      error = ENOSPC;
      return false;
    }
    bytes += written;
    size -= written;
  }
  return true;
}

// The attributes a replacement takes over from the file it replaces.
constexpr DWORD kKeptAttributes = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM |
                                  FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;

// A failure that passes once the other program lets go of the file: a scanner looking at the
// fresh temporary file, the game or a player holding the target.
bool HeldByAnotherProgram(DWORD code) {
  return code == ERROR_SHARING_VIOLATION || code == ERROR_LOCK_VIOLATION ||
         code == ERROR_UNABLE_TO_REMOVE_REPLACED;
}

bool Exists(const std::wstring& path) {
  return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

ReplaceCalls& Calls() {
  static ReplaceCalls calls = SystemReplaceCalls();
  return calls;
}

// Puts the finished temporary file in the target's place. ReplaceFileW keeps what belongs to
// the old file (attributes, creation time, access rules) and moves it to `backup` rather than
// deleting it, so that no failure half-way leaves the target's name empty with the old bytes
// gone. Where it cannot be used (a file system without it, or no old file), a rename that waits
// for the disk does the same job. Returns 0 or the system's error code; the caller removes
// the backup.
DWORD PutInPlaceOnce(const std::wstring& temporary, const std::wstring& target,
                     const std::wstring& backup, bool exists) {
  if (exists) {
    const DWORD code = Calls().replaceFile(target, temporary, backup);
    if (code == 0) return 0;
    // The old file could not be moved aside or is held: untouched, and a rename would meet
    // the same obstacle.
    if (code == ERROR_ACCESS_DENIED || HeldByAnotherProgram(code)) return code;
    if (code == ERROR_UNABLE_TO_MOVE_REPLACEMENT_2) {
      // The old file is at `backup`, the new one still under its temporary name.
      const DWORD moved = Calls().moveFile(temporary, target);
      if (moved == 0) return 0;
      Calls().moveFile(backup, target);  // back in its place; checked by the caller
      return moved;
    }
    // ERROR_UNABLE_TO_MOVE_REPLACEMENT (with a backup name both files keep their names), or a
    // file system without the call: the rename below.
  }
  return Calls().moveFile(temporary, target);
}

// PutInPlaceOnce, tried again while another program holds one of the files.
DWORD PutInPlace(const std::wstring& temporary, const std::wstring& target,
                 const std::wstring& backup, bool exists) {
  for (int attempt = 1;; ++attempt) {
    const DWORD code = PutInPlaceOnce(temporary, target, backup, exists);
    if (code == 0 || !HeldByAnotherProgram(code) || attempt == kReplaceAttempts) return code;
    Calls().pause(attempt);
  }
}

// Why the file at `path` cannot be written, as one of our error numbers: a read-only
// attribute is named as such instead of the bare "access denied".
int WriteRefusal(const std::wstring& path, DWORD code) {
  const DWORD attributes = GetFileAttributesW(path.c_str());
  if (code == ERROR_ACCESS_DENIED && attributes != INVALID_FILE_ATTRIBUTES &&
      (attributes & FILE_ATTRIBUTE_READONLY) && !(attributes & FILE_ATTRIBUTE_DIRECTORY)) {
    return windows::ErrorFromCode(ERROR_FILE_READ_ONLY);
  }
  return windows::ErrorFromCode(code);
}

// Opens the existing target for writing and closes it again: another program holding it
// without sharing is found before anything is written, and waited for a little.
DWORD ProbeForWriting(const std::wstring& target) {
  for (int attempt = 1;; ++attempt) {
    HANDLE probe = CreateFileW(target.c_str(), GENERIC_WRITE,
                               FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                               OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (probe != INVALID_HANDLE_VALUE) {
      CloseHandle(probe);
      return 0;
    }
    const DWORD code = GetLastError();
    if (!HeldByAnotherProgram(code) || attempt == kReplaceAttempts) return code;
    Calls().pause(attempt);
  }
}

}  // namespace

ReplaceCalls SystemReplaceCalls() {
  ReplaceCalls calls;
  calls.replaceFile = [](const std::wstring& target, const std::wstring& replacement,
                         const std::wstring& backup) -> DWORD {
    return ReplaceFileW(target.c_str(), replacement.c_str(), backup.c_str(),
                        REPLACEFILE_IGNORE_MERGE_ERRORS | REPLACEFILE_IGNORE_ACL_ERRORS, nullptr,
                        nullptr)
               ? 0
               : GetLastError();
  };
  calls.moveFile = [](const std::wstring& from, const std::wstring& to) -> DWORD {
    return MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)
               ? 0
               : GetLastError();
  };
  calls.pause = [](int) { Sleep(250); };
  return calls;
}

void UseReplaceCalls(ReplaceCalls calls) { Calls() = std::move(calls); }

}  // namespace windows

using windows::SystemPath;
using windows::WriteRefusal;

int ReplaceFileContents(const std::string& targetPath, const void* bytes, std::size_t size) {
  using namespace windows;
  // A link is followed: the file it leads to is replaced, as on POSIX systems, and the link
  // stays a link.
  const std::wstring target = FinalPath(SystemPath(targetPath));
  const DWORD attributes = GetFileAttributesW(target.c_str());
  const bool exists = attributes != INVALID_FILE_ATTRIBUTES;
  if (exists) {
    if (attributes & FILE_ATTRIBUTE_DIRECTORY) return EISDIR;
    if (attributes & FILE_ATTRIBUTE_READONLY) return ErrorFromCode(ERROR_FILE_READ_ONLY);
    const DWORD refusal = ProbeForWriting(target);
    if (refusal != 0) return WriteRefusal(target, refusal);
  }

  std::wstring temporary;
  HANDLE file = INVALID_HANDLE_VALUE;
  for (int attempt = 0; attempt < 16 && file == INVALID_HANDLE_VALUE; ++attempt) {
    temporary = TemporaryNameBeside(target);
    file = CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                       FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
      const DWORD code = GetLastError();
      if (code != ERROR_FILE_EXISTS && code != ERROR_ALREADY_EXISTS) {
        return ErrorFromCode(code);
      }
    }
  }
  if (file == INVALID_HANDLE_VALUE) return EEXIST;

  int error = 0;
  bool ok = WriteAll(file, static_cast<const unsigned char*>(bytes), size, error);
  if (ok && !FlushFileBuffers(file)) {
    error = LastError();
    ok = false;
  }
  if (!CloseHandle(file) && ok) {
    error = LastError();
    ok = false;
  }
  if (ok && exists && (attributes & kKeptAttributes) != 0) {
    SetFileAttributesW(temporary.c_str(), attributes & kKeptAttributes);
  }
  const std::wstring backup = TemporaryNameBeside(target);
  if (ok) {
    const DWORD code = PutInPlace(temporary, target, backup, exists);
    if (code != 0) {
      error = ErrorFromCode(code == ERROR_UNABLE_TO_REMOVE_REPLACED ? ERROR_SHARING_VIOLATION : code);
      ok = false;
    }
  }
  if (ok) {
    DeleteFileW(backup.c_str());  // the old file, where one was moved there
    return 0;
  }

  // The temporary file goes only while the target's name holds the old file (or, where there
  // was none, holds nothing of ours): when a replacement failed half-way and the old file
  // cannot be put back from its backup name, the temporary file holds the only complete copy
  // of the new bytes, and both stay for the user.
  if (exists && !Exists(target) && Exists(backup)) Calls().moveFile(backup, target);
  if (exists && !Exists(target)) return error;
  SetFileAttributesW(temporary.c_str(), FILE_ATTRIBUTE_NORMAL);
  DeleteFileW(temporary.c_str());
  return error;
}

int RenameNoReplace(const std::string& from, const std::string& to) {
  if (MoveFileExW(SystemPath(from).c_str(), SystemPath(to).c_str(), 0)) return 0;
  return windows::LastError();
}

int CheckReadWriteAccess(const std::string& path) {
  const std::wstring wide = SystemPath(path);
  // Checked first: the system lets an administrator's process open a read-only file for
  // writing on some file systems, and the replacement would then refuse it after all.
  const DWORD attributes = GetFileAttributesW(wide.c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY) &&
      !(attributes & FILE_ATTRIBUTE_DIRECTORY)) {
    return windows::ErrorFromCode(ERROR_FILE_READ_ONLY);
  }
  HANDLE h = CreateFileW(wide.c_str(), GENERIC_READ | GENERIC_WRITE,
                         FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                         OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) return WriteRefusal(wide, GetLastError());
  CloseHandle(h);
  return 0;
}

#endif

}  // namespace platform
