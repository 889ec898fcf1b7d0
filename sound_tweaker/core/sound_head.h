#pragma once
// Analysing a sound file from only the head it needs: the first page and the comment page
// (at most 10240 bytes of a file above the size limit, as the full load reads). For showing
// and checking many files quickly; the result is the one LoadSoundFile gives, except that the
// buffer may hold only the head, so such a result cannot be written (CanWrite is false).
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "sound_file.h"

namespace kelbrin {

struct SoundHead {
  SoundLoadResult Analysis;
  int64_t SizeOnDisk = -1;  // before any insertion; -1 when the size could not be learnt
};

// The file operations a head reader needs. The default one uses the standard library; a
// tool that reads thousands of heads may bring one that needs fewer system calls.
class HeadFile {
 public:
  virtual ~HeadFile() = default;
  // Opens `path` for reading and writing, as the window does: the open is the access check.
  virtual bool Open(const std::string& path) = 0;
  // Called once, right after Open: the length, or -1 for what has none (a pipe, a terminal).
  // Leaves the position at the start.
  virtual int64_t Size() = 0;
  // Reads up to `count` further bytes; fewer only at the end. Throws on a read error.
  virtual std::size_t Read(uint8_t* to, std::size_t count) = 0;
  virtual void Close() = 0;
};

// Reads the heads of many files in turn. The read buffer is kept from one file to the next,
// so a long run allocates it once; the analysis still gets bytes of its own.
class SoundHeadReader {
 public:
  SoundHeadReader();  // with the standard library's file operations
  explicit SoundHeadReader(std::unique_ptr<HeadFile> file);

  SoundHead Load(const std::string& path);
  // Takes back a head the caller is done with, so the next Load can reuse its memory.
  void Recycle(SoundHead&& head);

 private:
  SoundHead Read(int64_t fileSize);
  // Makes room for `size` bytes, keeping the first `keep`.
  void Reserve(std::size_t size, std::size_t keep);

  std::unique_ptr<HeadFile> file_;
  std::unique_ptr<uint8_t[]> buffer_;  // not zero-filled: only bytes read are ever used
  std::size_t capacity_ = 0;
  std::vector<uint8_t> spare_;  // a recycled head's bytes: their memory serves the next head
};

// One file's head, with a reader of its own.
SoundHead LoadSoundHead(const std::string& path);

}  // namespace kelbrin
