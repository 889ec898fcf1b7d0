#pragma once
// Writing a file with more than one name (hard links, as a mod deployed by links has).
// Replacing it by a rename would give the written name a new file and leave every other name
// with the old bytes; it is written in place instead, so that every name sees the new bytes.
#include <cstddef>
#include <optional>

#include "platform/native_file.h"

namespace platform {

// When the open file `target` (reached by the name `path`, for reading and writing) has more
// than one name, writes `bytes` in place and returns 0 or the error number: the old bytes are
// first copied to a temporary file beside it and put on disk, and a failed write puts them
// back. Only when even that fails is the copy left behind, as the one complete copy of the old
// bytes. Returns nothing, having written nothing, when the file has a single name.
std::optional<int> WriteInPlaceWhenLinked(NativeFile& target, const SystemPathString& path,
                                          const void* bytes, std::size_t size);

}  // namespace platform
