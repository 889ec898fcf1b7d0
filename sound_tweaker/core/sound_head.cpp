/*
 * Reads just enough of a sound to analyse it: one read of up to 16384 bytes, and a second only
 * when the comment page's segment table shows the page runs on past it. Open reuses the folder
 * left open by the previous file. Once the open succeeds, Load closes the file however Read ends
 * and turns a thrown read error into a report. Read copies the head into a vector taken from a
 * recycled head and passes it to LoadSoundBytes, reading the format first, while the file is still
 * open, when asked.
 */
#include "sound_head.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <limits>
#include <string_view>
#include <system_error>

#include "ogg_page.h"
#include "sound_file_reading.h"
#include "platform/paths.h"

namespace kelbrin {

namespace {

// Enough to learn the comment page's length: its header and a segment table of any length.
constexpr std::size_t kPageLengthSpan = kCommentSegmentTableOffset + 255;
// The first read. Both pages of a usual sound lie well within it, so one read is the rule;
// a longer comment page costs a second read rather than every file copying bytes it never
// looks at.
constexpr std::size_t kFirstRead = 16384;

// A head with only the report: SizeOnDisk stays -1 and Format stays empty.
SoundHead Refused(messages::Message report) {
  SoundHead head;
  head.Analysis.Report = std::move(report);
  return head;
}

}  // namespace

void SoundHeadReader::Reserve(std::size_t size, std::size_t keep) {
  if (size <= capacity_) return;
  auto grown = std::make_unique_for_overwrite<uint8_t[]>(size);
  if (keep > 0) std::memcpy(grown.get(), buffer_.get(), keep);
  buffer_ = std::move(grown);
  capacity_ = size;
}

int SoundHeadReader::Open(const std::string& path) {
  constexpr auto kNoLimit = std::numeric_limits<std::uint64_t>::max();
  const std::size_t slash = path.find_last_of('/');
  if (slash == std::string::npos || slash + 1 == path.size()) return file_.Open(path, kNoLimit);
  // For "/a.ogg" slash is 0, so the folder is "/" rather than empty.
  const std::string folder(std::string_view(path).substr(0, slash == 0 ? 1 : slash));
  if (!folder_.IsOpen() || folder_.Path() != folder) {
    // If the folder will not open, the full path is tried, so the file's own error is what gets
    // reported.
    if (folder_.Open(folder) != 0) return file_.Open(path, kNoLimit);
  }
  return file_.OpenIn(folder_, path.substr(slash + 1), kNoLimit);
}

SoundHead SoundHeadReader::Load(const std::string& path) {
  try {
    const int error = Open(path);
    if (error != 0) return Refused(ReadRefusal(error));
    struct CloseOnExit {
      platform::FileReader& file;
      ~CloseOnExit() { file.Close(); }
    } closer{file_};
    return Read(static_cast<int64_t>(file_.Size()));
  } catch (const std::exception&) {
    return Refused(ReadProblem(path));
  }
}

std::size_t SoundHeadReader::ReadNext(uint8_t* to, std::size_t count, std::size_t offset) {
  std::size_t got = 0;
  const int error = file_.ReadAt(offset, to, count, got);
  // Load catches this and reports a read problem naming the file.
  if (error != 0) throw std::system_error(error, std::generic_category(), "reading a sound's head");
  return got;
}

SoundHead SoundHeadReader::Read(int64_t fileSize) {
  // What the full load would have in memory.
  const auto readLimit = static_cast<std::size_t>(fileSize > kSizeLimit ? kHeadReadSize : fileSize);
  const std::size_t first = std::min(readLimit, kFirstRead);
  Reserve(first, 0);
  std::size_t got = ReadNext(buffer_.get(), first, 0);
  std::size_t wanted = std::min(readLimit, kPageLengthSpan);
  if (const auto page = CommentPageLength(buffer_.get(), std::min(got, kPageLengthSpan))) {
    wanted = std::min(readLimit, kCommentPageStart + *page);
  }
  // A short first read means the file ended, so a second read follows only a full one; e.g. a
  // comment page ending at byte 17000 gets the other 616 bytes.
  if (wanted > got && got == first) {
    Reserve(wanted, got);
    got += ReadNext(buffer_.get() + got, wanted - got, got);
  }
  std::vector<uint8_t> bytes = std::move(spare_);
  bytes.assign(buffer_.get(), buffer_.get() + std::min(got, wanted));
  SoundHead head;
  if (withFormat_) {
    head.Format = FormatFromFirstPage(buffer_.get(), got);
    if (head.Format) {
      head.Format->SampleCount = ReadSampleCount(file_, *FirstPageSerial(buffer_.get(), got));
    }
  }
  head.Analysis = LoadSoundBytes(std::move(bytes), fileSize);
  head.SizeOnDisk = fileSize;
  return head;
}

// clear keeps the vector's capacity, which Read's assign then reuses.
void SoundHeadReader::Recycle(SoundHead&& head) {
  spare_ = std::move(head.Analysis.File.FileBuffer);
  spare_.clear();
}

SoundHead LoadSoundHead(const std::string& path) { return SoundHeadReader().Load(path); }

}  // namespace kelbrin
