#pragma once
// A fresh folder for one test under the system's temporary folder, open to the unprivileged
// user that some children run as, removed with everything in it. Its snapshot proves that a
// failed write changed nothing and left nothing behind.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace test_support {

using Bytes = std::vector<std::uint8_t>;

class ScratchFolder {
 public:
  ScratchFolder();
  ~ScratchFolder();
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  const std::string& Path() const { return path_; }  // ends in '/'
  std::string File(const std::string& name) const { return path_ + name; }

  // Writes a file with the given permission bits (applied exactly, whatever the umask).
  void Put(const std::string& name, const Bytes& bytes, unsigned mode = 0644) const;
  // Permission bits of the folder itself (0555: nobody but root may create entries).
  void SetMode(unsigned mode) const;

  // The names in the folder, sorted: shows whether anything was left behind.
  std::vector<std::string> Entries() const;
  // Every file in the folder with its bytes.
  std::map<std::string, Bytes> Snapshot() const;

 private:
  std::string path_;
};

Bytes ReadBytes(const std::string& path);

}  // namespace test_support
