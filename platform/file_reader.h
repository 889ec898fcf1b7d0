#pragma once
// Reading files for loaders: a whole file in one read, or an open file read in the parts a
// caller asks for, so that the bytes it steps over are never copied.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace platform {

// Reads the whole file at `path` into `out`, normally in one read, and returns 0 or the
// error number. Refused before anything is allocated: a folder (EISDIR), a device or a pipe
// (ENOTSUP: it has no length, and reading one could block or never end) and a file longer
// than `maxSize` bytes (EFBIG). A file that shrinks meanwhile gives the bytes it still has.
// `out` holds exactly the bytes read; on failure it is empty.
int ReadWholeFile(const std::string& path, std::uint64_t maxSize, std::vector<std::uint8_t>& out);

// A folder held open so that the files in it can be opened by name alone: the system then
// need not look up the folder's path again for every file.
class Folder {
 public:
  Folder() = default;
  ~Folder();
  Folder(const Folder&) = delete;
  Folder& operator=(const Folder&) = delete;

  // Closes any earlier folder, then opens the one at `path`: 0, or the error number with
  // nothing open (ENOTDIR for something that is not a folder).
  int Open(const std::string& path);
  void Close();
  bool IsOpen() const;
  const std::string& Path() const { return path_; }

 private:
  friend class FileReader;
#ifndef _WIN32
  int fd_ = -1;
#endif
  std::string path_;  // as given to Open; empty when nothing is open
};

// How a file is opened. Read-write is for a file the caller may later replace: the open
// itself is the check that the user may write it, at no cost beyond the open.
enum class Access { kRead, kReadWrite };

// One file open for reading at any offset.
class FileReader {
 public:
  FileReader() = default;
  ~FileReader();
  FileReader(const FileReader&) = delete;
  FileReader& operator=(const FileReader&) = delete;
  FileReader(FileReader&& other) noexcept;
  FileReader& operator=(FileReader&& other) noexcept;

  // Closes any earlier file, then opens the one at `path`: 0, or the error number with
  // nothing open. Refuses what ReadWholeFile refuses, with the same error numbers; with
  // kReadWrite also a file the user may not write (EACCES, EROFS, ...).
  int Open(const std::string& path, std::uint64_t maxSize, Access access = Access::kRead);
  // As Open, for the file `name` (no folder part) in the open `folder`. EBADF when
  // `folder` is not open.
  int OpenIn(const Folder& folder, const std::string& name, std::uint64_t maxSize,
             Access access = Access::kRead);
  void Close();
  bool IsOpen() const;
  // The file's length when it was opened.
  std::uint64_t Size() const { return size_; }

  // Reads up to `count` bytes at `offset` into `into`, fewer where the file now ends.
  // Returns 0 with `got` set, or the error number.
  int ReadAt(std::uint64_t offset, void* into, std::size_t count, std::size_t& got);

 private:
#ifdef _WIN32
  void* handle_ = nullptr;  // the file's HANDLE
#else
  int fd_ = -1;
#endif
  std::uint64_t size_ = 0;
};

}  // namespace platform
