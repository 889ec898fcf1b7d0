#include "platform/file_ops.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <optional>
#include <utility>

#include "platform/in_place_write.h"
#include "platform/interrupts.h"
#include "platform/native_file.h"
#include "platform/paths.h"
#include "platform/temporary_file.h"

#ifdef _WIN32
#include <windows.h>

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
  if (error == kOldBytesPutBack) {
    return "a write of this file was interrupted part-way earlier and left a copy of its old "
           "bytes; they have been put back and nothing else was written: run again";
  }
  if (error == kOldBytesLeftByInterruptedWrite) {
    return "a write of this file was interrupted part-way earlier and left a copy of its old "
           "bytes, which the write would put back first, writing nothing else";
  }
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

bool FolderRefusedTheWrite(const std::string& path, int error) {
  return FolderRefusesNewFiles(error) && CheckReadWriteAccess(path) == 0;
}

#ifndef _WIN32

namespace {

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

// A write made ready up to the point where bytes go to disk: either a temporary file beside the
// target that has the target's owner, group and permissions, or the target open for a write in
// place with the file for its old bytes made. Dropped unfinished, it leaves nothing behind.
struct PreparedWrite {
  std::string target;
  struct stat old {};
  bool exists = false;
  std::optional<InPlaceWrite> inPlace;
  NativeFile temporaryFile;
  SystemPathString temporary;

  ~PreparedWrite() { AbandonTemporaryFile(); }

  void AbandonTemporaryFile() {
    if (temporary.empty()) return;
    int ignored = 0;
    temporaryFile.Close(ignored);
    RemoveFileQuietly(temporary);
    temporary.clear();
  }
};

// Gives the fresh temporary file the target's owner, group and permissions (the umask may have
// narrowed them); false when it cannot have them.
bool TakeOverOwnerAndMode(const NativeFile& file, const struct stat& old) {
  struct stat now {};
  if (::fstat(file.NativeHandle(), &now) != 0) return false;
  if ((now.st_uid != old.st_uid || now.st_gid != old.st_gid) &&
      ::fchown(file.NativeHandle(), old.st_uid, old.st_gid) != 0) {
    return false;
  }
  // After the owner: a change of owner may clear the set-id bits.
  return ::fchmod(file.NativeHandle(), old.st_mode & 07777) == 0;
}

// Prepares the write in place; `cause` is the error to give when the file cannot be opened for
// it (the folder's refusal that led here), 0 to give the file's own.
int PrepareInPlace(PreparedWrite& write, int cause) {
  int error = 0;
  NativeFile file = NativeFile::OpenForUpdate(write.target, error);
  if (!file.IsOpen()) return cause != 0 ? cause : error;
  write.inPlace.emplace();
  return write.inPlace->Prepare(std::move(file), write.target);
}

// Everything ReplaceFileContents does before the first byte is written. `recover`: a copy of
// old bytes left by an interrupted write is put back (else only reported).
int Prepare(const std::string& targetPath, bool recover, PreparedWrite& write) {
  write.target = ResolveTarget(targetPath);
  const struct stat& old = write.old;
  write.exists = ::stat(write.target.c_str(), &write.old) == 0;
  if (write.exists) {
    if (S_ISDIR(old.st_mode)) return EISDIR;
    if ((old.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) return EACCES;
    if (::access(write.target.c_str(), W_OK) != 0) return errno;
    if (const int left = RecoverInterruptedWrite(write.target, recover)) return left;
    if (S_ISREG(old.st_mode) && old.st_nlink > 1) return PrepareInPlace(write, 0);
  }

  const mode_t mode = write.exists ? (old.st_mode & 07777) : 0666;
  int error = 0;
  write.temporaryFile = CreateTemporaryBeside(write.target, mode, write.temporary, error);
  if (!write.temporaryFile.IsOpen()) {
    write.temporary.clear();
    const bool inPlace = write.exists && S_ISREG(old.st_mode) && FolderRefusesNewFiles(error);
    return inPlace ? PrepareInPlace(write, error) : error;
  }
  if (write.exists && S_ISREG(old.st_mode) && !TakeOverOwnerAndMode(write.temporaryFile, old)) {
    write.AbandonTemporaryFile();
    return PrepareInPlace(write, 0);
  }
  return 0;
}

int Commit(PreparedWrite& write, const void* bytes, std::size_t size) {
  if (write.inPlace) return write.inPlace->Commit(bytes, size);
  int error = 0;
  if (!FillAndClose(write.temporaryFile, bytes, size, error)) return error;
  if (::rename(write.temporary.c_str(), write.target.c_str()) != 0) return errno;
  write.temporary.clear();
  return 0;
}

}  // namespace

int ReplaceFileContents(const std::string& targetPath, const void* bytes, std::size_t size) {
  // A file larger than the size limit must fail with an error, not kill the process.
  std::signal(SIGXFSZ, SIG_IGN);
  const InterruptsHeldBack heldBack;
  PreparedWrite write;
  if (const int error = Prepare(targetPath, true, write)) return error;
  return Commit(write, bytes, size);
}

int CheckReplaceFileContents(const std::string& targetPath) {
  const InterruptsHeldBack heldBack;
  PreparedWrite write;
  return Prepare(targetPath, false, write);
}

std::optional<std::string> PutBackOldBytes(const std::string& path, int& error) {
  const InterruptsHeldBack heldBack;
  SystemPathString copy;
  error = RecoverInterruptedWrite(ResolveTarget(path), true, &copy);
  if (error != kOldBytesPutBack) return std::nullopt;
  error = 0;
  return copy;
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

bool HeldByAnotherProgram(int) { return false; }

int CheckReadWriteAccess(const std::string& path) {
  int fd = ::open(path.c_str(), O_RDWR | O_CLOEXEC);
  if (fd < 0) return errno;
  ::close(fd);
  return 0;
}

#else  // _WIN32

namespace windows {
namespace {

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

const ReplaceCalls& Calls() { return CurrentReplaceCalls(); }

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

// Why the file at `path` cannot be written: a read-only attribute is named as such instead
// of the bare "access denied".
int WriteRefusal(const std::wstring& path, int error) {
  const DWORD attributes = GetFileAttributesW(path.c_str());
  if (error == EACCES && attributes != INVALID_FILE_ATTRIBUTES &&
      (attributes & FILE_ATTRIBUTE_READONLY) && !(attributes & FILE_ATTRIBUTE_DIRECTORY)) {
    return ErrorFromCode(ERROR_FILE_READ_ONLY);
  }
  return error;
}

// Opens the existing target for reading and writing: another program holding it without
// sharing is found before anything is written, and waited for a little.
NativeFile OpenWhenLetGo(const std::wstring& target, int& error) {
  for (int attempt = 1;; ++attempt) {
    NativeFile file = NativeFile::OpenForUpdate(target, error);
    if (file.IsOpen()) return file;
    if (!platform::HeldByAnotherProgram(error) || attempt == kReplaceAttempts) return file;
    Calls().pause(attempt);
  }
}

}  // namespace
}  // namespace windows

using windows::SystemPath;
using windows::WriteRefusal;

namespace windows {
namespace {

// The checks of an existing target before anything is written, and the copy of old bytes an
// interrupted write left (put back when `recover`, else only reported); `file` is the target,
// open for a write in place.
int PrepareExisting(const std::wstring& target, DWORD attributes, bool recover, NativeFile& file) {
  if (attributes & FILE_ATTRIBUTE_DIRECTORY) return EISDIR;
  if (attributes & FILE_ATTRIBUTE_READONLY) return ErrorFromCode(ERROR_FILE_READ_ONLY);
  int error = 0;
  file = OpenWhenLetGo(target, error);
  if (!file.IsOpen()) return WriteRefusal(target, error);
  if (const int left = RecoverInterruptedWrite(target, recover)) return left;
  return 0;
}

}  // namespace
}  // namespace windows

int ReplaceFileContents(const std::string& targetPath, const void* bytes, std::size_t size) {
  using namespace windows;
  const InterruptsHeldBack heldBack;
  // A link is followed: the file it leads to is replaced, as on POSIX systems, and the link
  // stays a link.
  const std::wstring target = FinalPath(SystemPath(targetPath));
  const DWORD attributes = GetFileAttributesW(target.c_str());
  const bool exists = attributes != INVALID_FILE_ATTRIBUTES;
  int error = 0;
  if (exists) {
    NativeFile file;
    if (const int refused = PrepareExisting(target, attributes, true, file)) return refused;
    if (const auto linked = WriteInPlaceWhenLinked(file, target, bytes, size)) return *linked;
  }

  std::wstring temporary;
  NativeFile file = CreateTemporaryBeside(target, 0, temporary, error);
  if (!file.IsOpen()) return error;
  bool ok = FillAndClose(file, bytes, size, error);
  if (ok && exists && (attributes & kKeptAttributes) != 0) {
    SetFileAttributesW(temporary.c_str(), attributes & kKeptAttributes);
  }
  const std::wstring backup = TemporaryNameBeside(target);
  if (ok) {
    const DWORD code = PutInPlace(temporary, target, backup, exists);
    if (code != 0) {
      error =
          ErrorFromCode(code == ERROR_UNABLE_TO_REMOVE_REPLACED ? ERROR_SHARING_VIOLATION : code);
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
  RemoveFileQuietly(temporary);
  return error;
}

int CheckReplaceFileContents(const std::string& targetPath) {
  using namespace windows;
  const InterruptsHeldBack heldBack;
  const std::wstring target = FinalPath(SystemPath(targetPath));
  const DWORD attributes = GetFileAttributesW(target.c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES) {
    NativeFile file;
    if (const int refused = PrepareExisting(target, attributes, false, file)) return refused;
    std::uint64_t size = 0;
    std::uint32_t names = 0;
    int error = 0;
    if (!file.Examine(size, names, error)) return error;
    if (names > 1) {
      InPlaceWrite write;
      return write.Prepare(std::move(file), target);
    }
  }
  std::wstring temporary;
  int error = 0;
  NativeFile file = CreateTemporaryBeside(target, 0, temporary, error);
  if (!file.IsOpen()) return error;
  file.Close(error);
  RemoveFileQuietly(temporary);
  return 0;
}

std::optional<std::string> PutBackOldBytes(const std::string& path, int& error) {
  const InterruptsHeldBack heldBack;
  std::wstring copy;
  error = RecoverInterruptedWrite(windows::FinalPath(SystemPath(path)), true, &copy);
  if (error != kOldBytesPutBack) return std::nullopt;
  error = 0;
  return Utf8FromPath(copy);
}

bool HeldByAnotherProgram(int error) {
  return error != 0 && (error == windows::ErrorFromCode(ERROR_SHARING_VIOLATION) ||
                        error == windows::ErrorFromCode(ERROR_LOCK_VIOLATION));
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
  if (h == INVALID_HANDLE_VALUE) return WriteRefusal(wide, windows::LastError());
  CloseHandle(h);
  return 0;
}

#endif

}  // namespace platform
