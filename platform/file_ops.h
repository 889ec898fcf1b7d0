#pragma once
// File-system services both tools need, in one place so the rest of the code stays portable.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace platform {

// The operating system's text for an error number, without trailing blanks,
// control characters and full stops.
std::string SystemMessage(int error);

// Failures of a write that are no system error; SystemMessage gives their text.
// A copy of the file's old bytes left by a write that was interrupted part-way was found:
// they were put back into the file, and this write did not happen.
inline constexpr int kOldBytesPutBack = -1001;
// The same copy found by CheckReplaceFileContents, which changes nothing.
inline constexpr int kOldBytesLeftByInterruptedWrite = -1002;

// Writes `size` bytes to a temporary file in the target's folder and renames it over
// `target` only once every byte is on disk, so a failed write never damages the old file.
// An existing target keeps its permissions, owner and group; a target without any write
// permission bit is refused with EACCES. A link is followed: the file it names is replaced.
// A file that a replacement would not keep whole is written in place (in_place_write.h): one
// with more than one name (hard links), one whose folder allows no new file, one whose owner,
// group or permissions the replacement cannot be given. Its old bytes are kept safe first and
// put back when the write fails; a copy of them that an earlier, interrupted write left is put
// back before anything else (kOldBytesPutBack).
// Interrupts wait until the write is over (interrupts.h).
// Returns 0 on success, else the error number; no temporary file is left behind (but for the
// copy of the old bytes in the one case where they could not be put back).
int ReplaceFileContents(const std::string& target, const void* bytes, std::size_t size);

// What ReplaceFileContents(target, ...) would meet before it puts any byte in place: its own
// preparation (the checks, the temporary file with the target's owner and permissions, or the
// copy of the old bytes of a write in place), abandoned instead of finished. Returns 0 when the
// write would get that far, else the error it would fail with; changes nothing and leaves
// nothing behind.
int CheckReplaceFileContents(const std::string& target);

// Before a file is read to be edited and written: puts back the old bytes that a write of it,
// interrupted part-way, left in a copy (see kOldBytesPutBack), so that the edit starts from a
// whole file. Returns the copy's name when it did; nothing when there was none, or when they
// could not be put back (`error` says why; the write then meets the copy again).
std::optional<std::string> PutBackOldBytes(const std::string& path, int& error);

// Whether a write of `path` that failed with `error` was refused by the file's folder (where a
// safe write keeps its temporary file, or the old bytes when it writes in place), the file
// itself being one this process may write.
bool FolderRefusedTheWrite(const std::string& path, int error);

// Renames `from` to `to`, failing with EEXIST when `to` already exists.
// Returns 0 on success, else the error number.
int RenameNoReplace(const std::string& from, const std::string& to);

// Whether `error` says that another program holds the file open (Windows: a sharing or lock
// violation; a virus scanner, the game or a player). Such a file is no reason to refuse a
// write beforehand: ReplaceFileContents waits for it for about a second, then fails with this
// reason.
bool HeldByAnotherProgram(int error);

// Whether the file can be opened for reading and writing by this process.
// Returns 0 when it can, else the error number.
int CheckReadWriteAccess(const std::string& path);

}  // namespace platform
