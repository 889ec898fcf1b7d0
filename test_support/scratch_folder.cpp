#include "scratch_folder.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace test_support {

ScratchFolder::ScratchFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "modtools-test-XXXXXX").string();
  if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot make a folder");
  path_ = pattern + "/";
  SetMode(0755);  // mkdtemp gives 0700, which an unprivileged child could not even enter
}

ScratchFolder::~ScratchFolder() {
  // A test may have closed sub-folders (0555); their owner, unless root, could not empty them.
  SetMode(0755);
  std::error_code ec;
  for (std::filesystem::recursive_directory_iterator it(path_, ec), end; !ec && it != end;
       it.increment(ec)) {
    std::error_code typeError;
    if (it->is_directory(typeError) && !it->is_symlink(typeError)) {
      std::filesystem::permissions(it->path(), std::filesystem::perms::owner_all,
                                   std::filesystem::perm_options::add, typeError);
    }
  }
  std::filesystem::remove_all(path_, ec);
}

void ScratchFolder::Put(const std::string& name, const Bytes& bytes, unsigned mode) const {
  const std::string path = File(name);
  {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    if (!out) throw std::runtime_error("cannot write " + path);
  }
  ::chmod(path.c_str(), mode);
}

void ScratchFolder::SetMode(unsigned mode) const { ::chmod(path_.c_str(), mode); }

std::vector<std::string> ScratchFolder::Entries() const {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(path_)) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

std::map<std::string, Bytes> ScratchFolder::Snapshot() const {
  std::map<std::string, Bytes> files;
  for (const auto& entry : std::filesystem::directory_iterator(path_)) {
    files[entry.path().filename().string()] = ReadBytes(entry.path().string());
  }
  return files;
}

Bytes ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

}  // namespace test_support
