/*
 * Builds the two reports for a sound that could not be read: one chosen by the open's error code,
 * the other naming the file.
 */
#include "sound_file_reading.h"

#include <cerrno>
#include <filesystem>

#include "platform/paths.h"
#include "sound_messages.h"

namespace kelbrin {

messages::Message ReadRefusal(int error) {
  return messages::Message(error == ENOTSUP ? kCannotScanReport : kCannotOpenReport);
}

messages::Message ReadProblem(const std::string& path) {
  return messages::Message(kReadProblemReport,
                           platform::Utf8FromPath(platform::PathFromUtf8(path).filename()));
}

}  // namespace kelbrin
