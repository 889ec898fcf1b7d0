#pragma once
// The temporary files a write puts beside the file it replaces.
#include <string>

#include "platform/native_file.h"

namespace platform {

// `target` with `suffix` added, its own name shortened when needed so that the whole name still
// fits the limit on one name.
SystemPathString NameBeside(const SystemPathString& target, const std::string& suffix);

// A fresh name in the target's folder, different for every write: a temporary file left by a
// crash never stands in the way of a later save. The target's own name is shortened when
// needed so that the temporary name still fits the limit on one name.
SystemPathString TemporaryNameBeside(const SystemPathString& target);

// Creates a fresh temporary file beside `target` and names it in `temporary`; on failure the
// file is not open and `error` says why. `mode` as NativeFile::CreateNew.
NativeFile CreateTemporaryBeside(const SystemPathString& target, unsigned mode,
                                 SystemPathString& temporary, int& error);

// Whether creating a file failed because its folder allows no new file.
bool FolderRefusesNewFiles(int error);

// Writes `bytes` into the fresh `file` from its start, waits for the disk and closes it; false
// with the first failure in `error`.
bool FillAndClose(NativeFile& file, const void* bytes, std::size_t size, int& error);

}  // namespace platform
