/*
 * Supports the fuzz targets with one scratch folder per process, created on first use by mkdtemp
 * under /dev/shm or the temporary directory and removed by an exit handler. It also provides
 * whole-file reads and writes, and Fail, which prints the broken property and traps. ScratchPath
 * and EmptyScratchFolder reach the folder through ScratchFolder, so whichever is called first
 * creates it.
 */
#include "fuzz_support.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace fuzz {

namespace {

std::string MakeScratchFolder() {
  std::error_code ec;
  std::filesystem::path base = "/dev/shm";
  // The error_code overload keeps is_directory from throwing. Without /dev/shm, the system
  // temporary directory is used.
  if (!std::filesystem::is_directory(base, ec)) base = std::filesystem::temp_directory_path();
  std::string pattern = (base / "modtools-fuzz-XXXXXX").string();
  // mkdtemp replaces the XXXXXX in place inside the string's own buffer, so `pattern` becomes the
  // created path.
  if (::mkdtemp(pattern.data()) == nullptr) Fail("a scratch folder can be made");
  return pattern;
}

void RemoveScratchFolder() {
  std::error_code ec;
  // At exit the error_code overload is used, so a failed removal is silently ignored.
  std::filesystem::remove_all(ScratchFolder(), ec);
}

}  // namespace

const std::string& ScratchFolder() {
  // Never destroyed: the exit handler that removes the folder still needs its name.
  static const std::string* folder = [] {
    auto* made = new std::string(MakeScratchFolder());
    std::atexit(RemoveScratchFolder);
    return made;
  }();
  return *folder;
}

std::string ScratchPath(const std::string& name) { return ScratchFolder() + "/" + name; }

void WriteFileBytes(const std::string& path, const std::uint8_t* data, std::size_t size) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  out.close();
  // The stream state is checked after close(), so a failed final flush also counts as a failure.
  Require(static_cast<bool>(out), "the scratch file can be written");
}

Bytes ReadFileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  // The extra parentheses stop the declaration being read as a function. A missing file yields
  // empty Bytes.
  return Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

std::vector<std::string> FolderEntries(const std::string& folder) {
  std::vector<std::string> names;
  std::error_code ec;
  // With the error_code, a missing folder gives an empty list instead of an exception.
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

void EmptyScratchFolder() {
  std::error_code ec;
  for (const std::string& name : FolderEntries(ScratchFolder())) {
    std::filesystem::remove_all(ScratchPath(name), ec);
  }
}

void Fail(const char* property) {
  std::fprintf(stderr, "\n*** property violated: %s\n", property);
  std::fflush(stderr);
  // Traps at once, without unwinding, so libFuzzer records the input as a crash.
  __builtin_trap();
}

}  // namespace fuzz
