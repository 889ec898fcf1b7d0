#include "sound_file_reading.h"

#include <cerrno>
#include <filesystem>

namespace kelbrin {

std::string ReadRefusalText(int error) {
  return error == ENOTSUP ? "Could not scan file for reading." : "Could not open file for reading.";
}

std::string ReadProblemText(const std::string& path) {
  return "A problem occurred opening or reading file " +
         std::filesystem::path(path).filename().string();
}

}  // namespace kelbrin
