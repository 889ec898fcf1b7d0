#include "platform/in_place_write.h"

#include <cerrno>
#include <cstdint>

#include "platform/temporary_file.h"

namespace platform {

namespace {

int RewriteInPlace(NativeFile& target, const SystemPathString& path, std::uint64_t oldSize,
                   const unsigned char* bytes, std::size_t size) {
  int error = 0;
  SystemPathString temporary;
  NativeFile copy = CreateTemporaryBeside(path, 0600, temporary, error);
  if (!copy.IsOpen()) return error;
  if (!copy.CloseAfterWriting(CopyFileContents(target, copy, oldSize, error), error)) {
    RemoveFileQuietly(temporary);
    return error;
  }

  const bool written =
      target.WriteAllAt(bytes, size, 0, error) && target.SetSize(size, error) && target.Sync(error);
  bool restored = written;
  if (!written) {
    int ignored = 0;
    const NativeFile old = NativeFile::OpenForReading(temporary, ignored);
    restored = old.IsOpen() && CopyFileContents(old, target, oldSize, ignored);
  }
  if (restored) RemoveFileQuietly(temporary);
  return written ? 0 : error;
}

}  // namespace

std::optional<int> WriteInPlaceWhenLinked(NativeFile& target, const SystemPathString& path,
                                          const void* bytes, std::size_t size) {
  std::uint64_t oldSize = 0;
  std::uint32_t names = 0;
  int error = 0;
  if (!target.Examine(oldSize, names, error)) return error;
  if (names <= 1) return std::nullopt;
  return RewriteInPlace(target, path, oldSize, static_cast<const unsigned char*>(bytes), size);
}

}  // namespace platform
