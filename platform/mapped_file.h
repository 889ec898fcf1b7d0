#pragma once
// Whole-file reading for loaders: one read into a buffer, or a read-only view for a caller
// that looks at a few parts of many files and should not pay for copying the rest.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace platform {

// Reads the whole file at `path` into `out`, normally in one read, and returns 0 or the
// error number. Refused before anything is allocated: a folder (EISDIR), a device or a pipe
// (ENOTSUP: it has no length, and reading one could block or never end) and a file longer
// than `maxSize` bytes (EFBIG). A file that shrinks meanwhile gives the bytes it still has.
// `out` holds exactly the bytes read; on failure it is empty.
int ReadWholeFile(const std::string& path, std::uint64_t maxSize, std::vector<std::uint8_t>& out);

// A read-only view of a whole file: mapped into memory where the system allows, else read
// into a buffer kept for the next file. The bytes stay valid until the next Open or Close.
class MappedFile {
 public:
  MappedFile() = default;
  ~MappedFile();
  MappedFile(const MappedFile&) = delete;
  MappedFile& operator=(const MappedFile&) = delete;
  MappedFile(MappedFile&& other) noexcept;
  MappedFile& operator=(MappedFile&& other) noexcept;

  // Releases any earlier view, then views the file at `path`: 0, or the error number with
  // an empty view. Refuses what ReadWholeFile refuses, with the same error numbers.
  int Open(const std::string& path, std::uint64_t maxSize);
  void Close();

  const std::uint8_t* Data() const { return data_; }
  std::size_t Size() const { return size_; }
  // Whether the bytes are mapped rather than read (an empty file is neither).
  bool IsMapped() const { return mapping_ != nullptr; }

 private:
  void* mapping_ = nullptr;
  std::size_t mappingLength_ = 0;
  std::vector<std::uint8_t> buffer_;  // the fallback's bytes, its memory kept between files
  const std::uint8_t* data_ = nullptr;
  std::size_t size_ = 0;
};

}  // namespace platform
