#pragma once
// What every fuzz target needs: a private scratch folder in memory-backed storage, whole-file
// reads and writes, and a hard stop when a property of the code under test does not hold.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace fuzz {

using Bytes = std::vector<std::uint8_t>;

// A folder of this process (under /dev/shm when there is one), removed at exit.
const std::string& ScratchFolder();
// A path inside the scratch folder.
std::string ScratchPath(const std::string& name);

void WriteFileBytes(const std::string& path, const std::uint8_t* data, std::size_t size);
Bytes ReadFileBytes(const std::string& path);
// Names of the entries in a folder, sorted.
std::vector<std::string> FolderEntries(const std::string& folder);
// Removes every entry of the scratch folder, so one input cannot influence the next.
void EmptyScratchFolder();

// Prints what was violated and traps, so libFuzzer keeps the input as a crash.
[[noreturn]] void Fail(const char* property);
inline void Require(bool holds, const char* property) {
  if (!holds) Fail(property);
}

}  // namespace fuzz
