/*
 * Overwrites a file in place while a copy of its old bytes stays on disk. Prepare opens an empty
 * copy under a temporary name, beside the file or in the system's temporary folder when the file's
 * folder refuses new files. Commit fills the copy, renames it to its fixed name, writes the new
 * bytes and removes the copy once the write or a restore succeeds. RecoverInterruptedWrite looks
 * for a copy under either fixed name and can write it back. WriteInPlaceWhenLinked runs Prepare
 * and then Commit only for a file with several names.
 */
#include "platform/in_place_write.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <utility>

#include "platform/file_ops.h"
#include "platform/paths.h"
#include "platform/temporary_file.h"

namespace platform {

namespace {

const std::string kCopySuffix = ".old-bytes.tmp";

// Where the copy of `path`'s old bytes lies when its folder allows no new file: the system's
// temporary folder, under the file's name and a number drawn from its whole path (one folder
// for the files of every folder).
std::optional<SystemPathString> CopyInTemporaryFolder(const SystemPathString& path) {
  std::error_code ec;
  const std::filesystem::path folder = std::filesystem::temp_directory_path(ec);
  if (ec) return std::nullopt;
  const std::filesystem::path whole = std::filesystem::absolute(path, ec);
  if (ec) return std::nullopt;
  // The 64-bit FNV-1a hash of the absolute path tells apart files of one name from different
  // folders, since they all share one temporary folder.
  std::uint64_t hash = 0xcbf29ce484222325ull;  // FNV-1a
  for (const auto c : whole.native()) {
    hash = (hash ^ static_cast<std::uint64_t>(c)) * 0x100000001b3ull;
  }
  char digits[24];
  // The dot and 16 hex digits make 17 characters, which fit the 24-byte buffer with its
  // terminator.
  const int length = std::snprintf(digits, sizeof digits, ".%016llx",
                                   static_cast<unsigned long long>(hash));
  return NameBeside((folder / whole.filename()).native(),
                    std::string(digits, digits + length) + kCopySuffix);
}

bool Exists(const SystemPathString& path) {
  std::error_code ec;
  return std::filesystem::exists(std::filesystem::path(path), ec);
}

}  // namespace

InPlaceWrite::~InPlaceWrite() {
  if (copyTemporary_.empty()) return;
  int ignored = 0;
  copy_.Close(ignored);
  RemoveFileQuietly(copyTemporary_);
}

int InPlaceWrite::Prepare(NativeFile target, const SystemPathString& path) {
  target_ = std::move(target);
  path_ = path;
  int error = 0;
  // The copy exists under a temporary name first; copyFixed_ is set only once it is open.
  copy_ = CreateTemporaryBeside(path, 0600, copyTemporary_, error);
  if (copy_.IsOpen()) {
    copyFixed_ = NameBeside(path, kCopySuffix);
    return 0;
  }
  copyTemporary_.clear();
  // Any other failure is returned as it is; only a folder that refuses new files sends the copy to
  // the temporary folder.
  if (!FolderRefusesNewFiles(error)) return error;
  const auto inTemporaryFolder = CopyInTemporaryFolder(path);
  int ignored = 0;
  if (inTemporaryFolder) {
    copy_ = CreateTemporaryBeside(*inTemporaryFolder, 0600, copyTemporary_, ignored);
  }
  if (!copy_.IsOpen()) {
    copyTemporary_.clear();
    return error;  // the file's own folder is the cause to name
  }
  copyFixed_ = *inTemporaryFolder;
  return 0;
}

int InPlaceWrite::Commit(const void* bytes, std::size_t size) {
  std::uint64_t oldSize = 0;
  std::uint32_t names = 0;
  int error = 0;
  if (!target_.Examine(oldSize, names, error)) return error;
  // CloseAfterWriting reports a failed close as a failure too, so a copy whose bytes may not have
  // reached the disk never takes the fixed name.
  if (!copy_.CloseAfterWriting(CopyFileContents(target_, copy_, oldSize, error), error)) {
    return error;
  }
  // Only a complete copy takes the fixed name that a later write puts back.
  if (const int taken = RenameNoReplace(Utf8FromPath(copyTemporary_), Utf8FromPath(copyFixed_))) {
    return taken;
  }
  // Cleared so the destructor leaves the copy alone: from here on it lives under copyFixed_, and
  // only Commit removes it.
  copyTemporary_.clear();

  // The file is cut to the new size after the write, because a shorter new content would otherwise
  // keep the old tail; Sync then waits for the disk.
  const bool written =
      target_.WriteAllAt(static_cast<const unsigned char*>(bytes), size, 0, error) &&
      target_.SetSize(size, error) && target_.Sync(error);
  bool restored = written;
  if (!written) {
    int ignored = 0;
    const NativeFile old = NativeFile::OpenForReading(copyFixed_, ignored);
    // Putting the bytes back reads from the fixed copy. If this fails too, the copy stays on disk
    // for RecoverInterruptedWrite.
    restored = old.IsOpen() && CopyFileContents(old, target_, oldSize, ignored);
  }
  if (restored) RemoveFileQuietly(copyFixed_);
  // The write's error is returned even when the old bytes were put back.
  return written ? 0 : error;
}

int RecoverInterruptedWrite(const SystemPathString& path, bool putBack, SystemPathString* found) {
  // The copy beside the file is checked before the one in the temporary folder, and the first that
  // exists decides the result.
  for (const auto& copy :
       {std::optional(NameBeside(path, kCopySuffix)), CopyInTemporaryFolder(path)}) {
    if (!copy || !Exists(*copy)) continue;
    if (found) *found = *copy;
    // Reporting only: the copy is left where it is.
    if (!putBack) return kOldBytesLeftByInterruptedWrite;
    int error = 0;
    const NativeFile old = NativeFile::OpenForReading(*copy, error);
    if (!old.IsOpen()) return error;
    NativeFile target = NativeFile::OpenForUpdate(path, error);
    if (!target.IsOpen()) return error;
    std::uint64_t size = 0;
    std::uint32_t names = 0;
    if (!old.Examine(size, names, error) || !CopyFileContents(old, target, size, error)) {
      return error;
    }
    // The copy is removed only after CopyFileContents has written, resized and synced the file.
    RemoveFileQuietly(*copy);
    return kOldBytesPutBack;
  }
  return 0;
}

std::optional<int> WriteInPlaceWhenLinked(NativeFile& target, const SystemPathString& path,
                                          const void* bytes, std::size_t size) {
  std::uint64_t oldSize = 0;
  std::uint32_t names = 0;
  int error = 0;
  if (!target.Examine(oldSize, names, error)) return error;
  // For a file with a single name nothing is written, and the caller writes it some other way.
  if (names <= 1) return std::nullopt;
  InPlaceWrite write;
  if (const int prepared = write.Prepare(std::move(target), path)) return prepared;
  return write.Commit(bytes, size);
}

}  // namespace platform
