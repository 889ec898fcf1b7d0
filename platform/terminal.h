#pragma once
// Whether a standard stream goes to a terminal: the command-line tools draw progress and
// flush each line only for a person watching, and write in large blocks otherwise.
#include <cstdio>

namespace platform {

// True when `stream` is open on a terminal; false for a file, a pipe, a device or a stream
// with no descriptor.
bool IsTerminal(std::FILE* stream);

}  // namespace platform
