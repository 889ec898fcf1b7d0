#pragma once
// The reports of a sound that could not be read, the same for the full load and the head.
#include <string>

#include "messages/message.h"

namespace kelbrin {

// For an open refused with `error`: what has no length (a pipe, a device) cannot be scanned;
// anything else (missing, a folder, no permission) cannot be opened.
messages::Message ReadRefusal(int error);

// For a read that failed after the open; names the file without its folder.
messages::Message ReadProblem(const std::string& path);

}  // namespace kelbrin
