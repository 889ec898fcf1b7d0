#pragma once
// File-system services both tools need, in one place so the rest of the code stays portable.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

namespace platform {

// The operating system's text for an error number, without trailing blanks,
// control characters and full stops.
std::string SystemMessage(int error);

// Writes `size` bytes to a temporary file in the target's folder and renames it over
// `target` only once every byte is on disk, so a failed write never damages the old file.
// An existing target keeps its permissions; a target without any write permission bit
// is refused with EACCES. A link is followed: the file it names is replaced.
// A file with more than one name (hard links) keeps its identity so that every name sees the
// new bytes: its old bytes are first copied beside it and put on disk, then the new ones are
// written in place (in_place_write.h); a failed write puts the old bytes back.
// Returns 0 on success, else the error number; no temporary file is left behind (but for the
// copy of a multiply-linked file's old bytes in the one case where they could not be put back).
int ReplaceFileContents(const std::string& target, const void* bytes, std::size_t size);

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
