#pragma once
// Analysing a sound file from only the head it needs: the first page and the comment page
// (at most 10240 bytes of a file above the size limit, as the full load reads). For showing
// and checking many files quickly; the result is the one LoadSoundFile gives, except that the
// buffer may hold only the head, so such a result cannot be written (CanWrite is false).
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/file_reader.h"
#include "sound_file.h"
#include "sound_format.h"

namespace kelbrin {

struct SoundHead {
  SoundLoadResult Analysis;
  int64_t SizeOnDisk = -1;  // before any insertion; -1 when the size could not be learnt
  // Read only by a reader asked for it: the first page's numbers and the length from the
  // file's tail. Nothing when the first page opens no Vorbis stream.
  std::optional<SoundFormat> Format;
};

// Reads the heads of many files in turn. Files usually come sorted, so most share their
// folder with the one before: that folder is kept open and each file is opened by name in
// it. The read buffer is kept from one file to the next, so a long run allocates it once;
// the analysis still gets bytes of its own. Folders, pipes and devices are refused before
// any read could wait on them.
class SoundHeadReader {
 public:
  // `withFormat`: each head also gets its Format, at the cost of one more read of the tail.
  explicit SoundHeadReader(bool withFormat = false) : withFormat_(withFormat) {}
  SoundHead Load(const std::string& path);
  // Takes back a head the caller is done with, so the next Load can reuse its memory.
  void Recycle(SoundHead&& head);

 private:
  int Open(const std::string& path);
  SoundHead Read(int64_t fileSize);
  std::size_t ReadNext(uint8_t* to, std::size_t count, std::size_t offset);
  // Makes room for `size` bytes, keeping the first `keep`.
  void Reserve(std::size_t size, std::size_t keep);

  bool withFormat_;
  platform::Folder folder_;
  platform::FileReader file_;
  std::unique_ptr<uint8_t[]> buffer_;  // not zero-filled: only bytes read are ever used
  std::size_t capacity_ = 0;
  std::vector<uint8_t> spare_;  // a recycled head's bytes: their memory serves the next head
};

// One file's head, with a reader of its own.
SoundHead LoadSoundHead(const std::string& path);

}  // namespace kelbrin
