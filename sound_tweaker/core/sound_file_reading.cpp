#include "sound_file_reading.h"

#include <cerrno>
#include <filesystem>

#include "platform/paths.h"

namespace kelbrin {

std::string ReadRefusalText(int error) {
  return error == ENOTSUP ? "Could not scan file for reading." : "Could not open file for reading.";
}

std::string ReadProblemText(const std::string& path) {
  return "A problem occurred opening or reading file " +
         platform::Utf8FromPath(platform::PathFromUtf8(path).filename());
}

}  // namespace kelbrin
