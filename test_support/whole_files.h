#pragma once
// Whole files and a scratch folder open to every user, for the end-to-end tests of the tools.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "scratch_folder.h"

namespace test_support {

// A fresh folder open to every user (for the tests that run the program as the unprivileged
// user), removed with its content. Its path has no trailing separator.
class ScratchDir {
 public:
  ScratchDir() : path_(folder_.Path().substr(0, folder_.Path().size() - 1)) {
    folder_.SetMode(0777);
  }

  const std::string& Path() const { return path_; }
  std::string operator/(const std::string& name) const { return folder_.File(name); }

 private:
  ScratchFolder folder_;
  std::string path_;
};

inline std::string ReadText(const std::string& path) {
  const Bytes bytes = ReadBytes(path);
  return std::string(bytes.begin(), bytes.end());
}

inline void WriteBytes(const std::string& path, const Bytes& bytes) {
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
  out.close();
  ::chmod(path.c_str(), 0666);
}

// Makes the folder `path` (and its parents) where no new file may be made, but by root.
inline std::string LockedFolder(const std::string& path) {
  std::filesystem::create_directories(path);
  ::chmod(path.c_str(), 0555);
  return path;
}

// The inode identifies the file object: a file replaced through a temporary file gets a new one.
inline ino_t InodeOf(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 ? info.st_ino : 0;
}

inline std::vector<std::string> EntriesOf(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    names.push_back(entry.path().filename().string());
  }
  return names;
}

}  // namespace test_support
