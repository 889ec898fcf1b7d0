/*
 * Creates temporary files beside a target. TemporaryNameBeside draws a random suffix, NameBeside
 * fits that suffix under the limit on one name, and CreateTemporaryBeside retries when a name is
 * taken. FillAndClose then writes, syncs and closes the file, keeping the first error.
 */
#include "platform/temporary_file.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <random>

#ifdef _WIN32
#include <windows.h>
#else
#include <unistd.h>
#endif

namespace platform {

namespace {

#ifdef _WIN32
constexpr SystemPathString::value_type kSeparators[] = {'\\', '/', 0};
unsigned ProcessNumber() { return static_cast<unsigned>(GetCurrentProcessId()); }
#else
constexpr SystemPathString::value_type kSeparators[] = {'/', 0};
unsigned ProcessNumber() { return static_cast<unsigned>(::getpid()); }
#endif

}  // namespace

SystemPathString NameBeside(const SystemPathString& target, const std::string& suffix) {
  constexpr std::size_t kNameLimit = 255;
  const std::size_t separator = target.find_last_of(kSeparators);
  const std::size_t nameStart = separator == SystemPathString::npos ? 0 : separator + 1;
  // The limit counts units of the system string: bytes on POSIX, UTF-16 units on Windows. With the
  // 21-unit suffix from TemporaryNameBeside, keep is 234. So "dir/song.ogg", whose name starts at
  // index 4, stays whole, while a longer name keeps only its first 234 units.
  const std::size_t keep = kNameLimit - suffix.size();
  return target.substr(0, std::min(target.size(), nameStart + keep)) +
         SystemPathString(suffix.begin(), suffix.end());
}

SystemPathString TemporaryNameBeside(const SystemPathString& target) {
  // The process number keeps two programs apart where the random device is weak.
  static std::mt19937_64 generator{std::random_device{}() ^ ProcessNumber()};
  char digits[32];
  // A dot, 16 hex digits and ".tmp" make 21 characters, well inside the buffer.
  const int length = std::snprintf(digits, sizeof digits, ".%016llx.tmp",
                                   static_cast<unsigned long long>(generator()));
  return NameBeside(target, std::string(digits, digits + length));
}

NativeFile CreateTemporaryBeside(const SystemPathString& target, unsigned mode,
                                 SystemPathString& temporary, int& error) {
  // A name already taken (a leftover, or a forked process with the same random sequence)
  // is not a failure: draw another one.
  for (int attempt = 0; attempt < 16; ++attempt) {
    temporary = TemporaryNameBeside(target);
    NativeFile file = NativeFile::CreateNew(temporary, mode, error);
    if (file.IsOpen()) return file;
    // Only a taken name is retried; any other failure, such as a folder that refuses new files, is
    // returned at once.
    if (error != EEXIST) return file;
  }
  error = EEXIST;
  return NativeFile();
}

bool FolderRefusesNewFiles(int error) {
  return error == EACCES || error == EPERM || error == EROFS;
}

bool FillAndClose(NativeFile& file, const void* bytes, std::size_t size, int& error) {
  // The && skips Sync when the write failed, and CloseAfterWriting closes the file either way.
  return file.CloseAfterWriting(
      file.WriteAllAt(static_cast<const unsigned char*>(bytes), size, 0, error) && file.Sync(error),
      error);
}

}  // namespace platform
