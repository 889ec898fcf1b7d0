/*
 * Makes a uniquely named folder under the system temp directory, lets tests put files in it with
 * chosen modes, list them and read them back, and removes everything in its destructor. The path
 * is kept as a UTF-8 string ending in "/" and converted through the platform helpers for each
 * filesystem call. On POSIX the folder is opened to 0755 so an unprivileged child can reach it.
 */
#include "scratch_folder.h"

#ifndef _WIN32
#include <sys/stat.h>
#endif

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <stdexcept>

#include "platform/paths.h"

namespace test_support {

ScratchFolder::ScratchFolder() {
#ifdef _WIN32
  // No mkdtemp: a random name, taken only when the folder could be made.
  std::mt19937_64 generator{std::random_device{}()};
  // create_directory returns false for a name already taken, so the loop tries another; after 100
  // tries it throws.
  for (int attempt = 0; path_.empty(); ++attempt) {
    if (attempt == 100) throw std::runtime_error("cannot make a folder");
    const std::filesystem::path candidate =
        std::filesystem::temp_directory_path() /
        ("modtools-test-" + std::to_string(generator() % 1000000000));
    if (std::filesystem::create_directory(candidate)) path_ = platform::Utf8FromPath(candidate) + "/";
  }
#else
  std::string pattern = (std::filesystem::temp_directory_path() / "modtools-test-XXXXXX").string();
  // mkdtemp replaces the XXXXXX in place in the writable string buffer.
  if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot make a folder");
  path_ = pattern + "/";
  SetMode(0755);  // mkdtemp gives 0700, which an unprivileged child could not even enter
#endif
}

ScratchFolder::~ScratchFolder() {
  // A test may have closed sub-folders (0555); their owner, unless root, could not empty them.
  SetMode(0755);
  std::error_code ec;
  // Errors are collected rather than thrown so the destructor cannot throw; iteration stops at the
  // first one.
  for (std::filesystem::recursive_directory_iterator it(platform::PathFromUtf8(path_), ec), end; !ec && it != end;
       it.increment(ec)) {
    std::error_code typeError;
    // is_directory follows links, so symlinks are excluded to leave the modes of their targets
    // untouched.
    if (it->is_directory(typeError) && !it->is_symlink(typeError)) {
      std::filesystem::permissions(it->path(), std::filesystem::perms::owner_all,
                                   std::filesystem::perm_options::add, typeError);
    }
  }
  std::filesystem::remove_all(platform::PathFromUtf8(path_), ec);
}

void ScratchFolder::Put(const std::string& name, const Bytes& bytes, unsigned mode) const {
  const std::string path = File(name);
  {
    // The stream closes at the end of this block, before the mode is applied; a failed write
    // throws and leaves the mode unset.
    std::ofstream out(platform::PathFromUtf8(path), std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    if (!out) throw std::runtime_error("cannot write " + path);
  }
#ifdef _WIN32
  (void)mode;  // permission bits are a POSIX thing
#else
  ::chmod(path.c_str(), mode);
#endif
}

void ScratchFolder::SetMode(unsigned mode) const {
#ifdef _WIN32
  (void)mode;
#else
  ::chmod(path_.c_str(), mode);
#endif
}

std::vector<std::string> ScratchFolder::Entries() const {
  std::vector<std::string> names;
  // Only the top level is listed; without an error_code the iterator throws when the folder is
  // missing.
  for (const auto& entry : std::filesystem::directory_iterator(platform::PathFromUtf8(path_))) {
    names.push_back(platform::Utf8FromPath(entry.path().filename()));
  }
  // Sorted, so tests can compare listings whatever order the directory yields.
  std::sort(names.begin(), names.end());
  return names;
}

std::map<std::string, Bytes> ScratchFolder::Snapshot() const {
  std::map<std::string, Bytes> files;
  // Top-level entries only, keyed by file name, with the map ordered by name.
  for (const auto& entry : std::filesystem::directory_iterator(platform::PathFromUtf8(path_))) {
    files[platform::Utf8FromPath(entry.path().filename())] =
        ReadBytes(platform::Utf8FromPath(entry.path()));
  }
  return files;
}

Bytes ReadBytes(const std::string& path) {
  std::ifstream in(platform::PathFromUtf8(path), std::ios::binary);
  // A file that cannot be opened yields empty bytes; the extra parentheses keep this a constructor
  // call rather than a function declaration.
  return Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

}  // namespace test_support
