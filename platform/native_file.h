#pragma once
// An open file by the system's own handle, with the few calls a careful write needs (reading and
// writing at an offset, setting the size, waiting for the disk), so that the rules of a write
// are written once for both systems. Errors are our error numbers (errno values, or on Windows
// the codes of windows_error.h).
#include <cstddef>
#include <cstdint>
#include <filesystem>

#ifdef _WIN32
#include <windows.h>
#endif

namespace platform {

// A path as the system's file calls take it: UTF-8 on POSIX, UTF-16 on Windows.
using SystemPathString = std::filesystem::path::string_type;

class NativeFile {
 public:
#ifdef _WIN32
  using Handle = HANDLE;
#else
  using Handle = int;
#endif

  NativeFile() = default;
  ~NativeFile();
  NativeFile(NativeFile&& other) noexcept;
  NativeFile& operator=(NativeFile&& other) noexcept;
  NativeFile(const NativeFile&) = delete;
  NativeFile& operator=(const NativeFile&) = delete;

  // An existing file, for reading and writing. On Windows others may go on reading and
  // writing it (a program of ours may hold it open while it is edited).
  static NativeFile OpenForUpdate(const SystemPathString& path, int& error);
  static NativeFile OpenForReading(const SystemPathString& path, int& error);
  // A file that did not exist, for writing; fails with EEXIST when the name is taken. `mode`
  // is the POSIX permission bits (narrowed by the umask); Windows has none.
  static NativeFile CreateNew(const SystemPathString& path, unsigned mode, int& error);

  bool IsOpen() const;
  Handle NativeHandle() const { return handle_; }

  // The file's size and how many names (hard links) it has.
  bool Examine(std::uint64_t& size, std::uint32_t& names, int& error) const;
  // Reads up to `size` bytes at `offset`; `got` is 0 at the end of the file.
  bool ReadAt(unsigned char* bytes, std::size_t size, std::uint64_t offset, std::size_t& got,
              int& error) const;
  // Writes all `size` bytes at `offset`.
  bool WriteAllAt(const unsigned char* bytes, std::size_t size, std::uint64_t offset, int& error);
  bool SetSize(std::uint64_t size, int& error);
  // Returns once the file's bytes are on disk.
  bool Sync(int& error);
  // Closes the file; an error the system reports only now is a failed write.
  bool Close(int& error);
  // Closes a file just written (`written` says whether that went well): true when both did,
  // else `error` holds the first failure.
  bool CloseAfterWriting(bool written, int& error);

 private:
#ifdef _WIN32
  static inline const Handle kClosed = INVALID_HANDLE_VALUE;
#else
  static constexpr Handle kClosed = -1;
#endif
  explicit NativeFile(Handle handle) : handle_(handle) {}
  Handle handle_ = kClosed;
};

// Copies the first `size` bytes of `from` to the start of `to`, then cuts `to` to that size
// and waits for the disk. A file that ends early is an error (EIO).
bool CopyFileContents(const NativeFile& from, NativeFile& to, std::uint64_t size, int& error);

// Removes a file (on Windows also one marked read-only); any failure is ignored.
void RemoveFileQuietly(const SystemPathString& path);

}  // namespace platform
