#include "sound_head.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "ogg_page.h"
#include "platform/paths.h"

namespace kelbrin {

namespace {

// The same refusals as the full load, for the same files.
constexpr const char* kCannotOpenText = "Could not open file for reading.";
constexpr const char* kCannotScanText = "Could not scan file for reading.";
constexpr const char* kReadProblemText = "A problem occurred opening or reading file ";

// Enough to learn the comment page's length: its header and a segment table of any length.
constexpr std::size_t kPageLengthSpan = kCommentSegmentTableOffset + 255;
// The first read. Both pages of a usual sound lie well within it, so one read is the rule;
// a longer comment page costs a second read rather than every file copying bytes it never
// looks at.
constexpr std::size_t kFirstRead = 16384;

SoundHead Refused(const std::string& report) {
  SoundHead head;
  head.Analysis.AttrStatus = report;
  return head;
}

class StandardHeadFile final : public HeadFile {
 public:
  StandardHeadFile() {
    // Unbuffered: the bytes go straight into the reader's buffer.
    in_.pubsetbuf(nullptr, 0);
  }
  bool Open(const std::string& path) override {
    return in_.open(path, std::ios::in | std::ios::out | std::ios::binary) != nullptr;
  }
  int64_t Size() override {
    const std::streamoff end = in_.pubseekoff(0, std::ios::end, std::ios::in);
    if (end < 0 || in_.pubseekoff(0, std::ios::beg, std::ios::in) != 0) return -1;
    return static_cast<int64_t>(end);
  }
  std::size_t Read(uint8_t* to, std::size_t count) override {
    const std::streamsize got =
        in_.sgetn(reinterpret_cast<char*>(to), static_cast<std::streamsize>(count));
    return static_cast<std::size_t>(std::max<std::streamsize>(got, 0));
  }
  void Close() override { in_.close(); }

 private:
  std::filebuf in_;
};

// Closes the file however the load ends.
struct CloseOnExit {
  HeadFile& file;
  ~CloseOnExit() { file.Close(); }
};

}  // namespace

SoundHeadReader::SoundHeadReader() : SoundHeadReader(std::make_unique<StandardHeadFile>()) {}

SoundHeadReader::SoundHeadReader(std::unique_ptr<HeadFile> file) : file_(std::move(file)) {}

void SoundHeadReader::Reserve(std::size_t size, std::size_t keep) {
  if (size <= capacity_) return;
  auto grown = std::make_unique_for_overwrite<uint8_t[]>(size);
  if (keep > 0) std::memcpy(grown.get(), buffer_.get(), keep);
  buffer_ = std::move(grown);
  capacity_ = size;
}

SoundHead SoundHeadReader::Load(const std::string& path) {
  try {
    if (!file_->Open(path)) return Refused(kCannotOpenText);
    const CloseOnExit closer{*file_};
    // Asking the length also turns away what has none before any read could wait on it.
    const int64_t fileSize = file_->Size();
    if (fileSize < 0) return Refused(kCannotScanText);
    return Read(fileSize);
  } catch (const std::exception&) {
    return Refused(kReadProblemText +
                   platform::Utf8FromPath(platform::PathFromUtf8(path).filename()));
  }
}

SoundHead SoundHeadReader::Read(int64_t fileSize) {
  // What the full load would have in memory.
  const auto readLimit = static_cast<std::size_t>(fileSize > kSizeLimit ? kHeadReadSize : fileSize);
  const std::size_t first = std::min(readLimit, kFirstRead);
  Reserve(first, 0);
  std::size_t got = file_->Read(buffer_.get(), first);
  std::size_t wanted = std::min(readLimit, kPageLengthSpan);
  if (const auto page = CommentPageLength(buffer_.get(), std::min(got, kPageLengthSpan))) {
    wanted = std::min(readLimit, kCommentPageStart + *page);
  }
  if (wanted > got && got == first) {
    Reserve(wanted, got);
    got += file_->Read(buffer_.get() + got, wanted - got);
  }
  std::vector<uint8_t> bytes = std::move(spare_);
  bytes.assign(buffer_.get(), buffer_.get() + std::min(got, wanted));
  SoundHead head;
  head.Analysis = LoadSoundBytes(std::move(bytes), fileSize);
  head.SizeOnDisk = fileSize;
  return head;
}

void SoundHeadReader::Recycle(SoundHead&& head) {
  spare_ = std::move(head.Analysis.File.FileBuffer);
  spare_.clear();
}

SoundHead LoadSoundHead(const std::string& path) { return SoundHeadReader().Load(path); }

}  // namespace kelbrin
