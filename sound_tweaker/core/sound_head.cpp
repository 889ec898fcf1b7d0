#include "sound_head.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "ogg_page.h"

namespace kelbrin {

namespace {

// The same refusals as the full load, for the same files.
constexpr const char* kCannotOpenText = "Could not open file for reading.";
constexpr const char* kCannotScanText = "Could not scan file for reading.";
constexpr const char* kReadProblemText = "A problem occurred opening or reading file ";

// First read: the comment page header and a segment table of any length.
constexpr std::size_t kFirstRead = kCommentSegmentTableOffset + 255;

SoundHead Refused(const std::string& report, int64_t size = -1) {
  SoundHead head;
  head.Analysis.AttrStatus = report;
  head.SizeOnDisk = size;
  return head;
}

void ReadMore(std::filebuf& in, std::vector<uint8_t>& bytes, std::size_t wanted) {
  const std::size_t had = bytes.size();
  if (wanted <= had) return;
  bytes.resize(wanted);
  const std::streamsize got = in.sgetn(reinterpret_cast<char*>(bytes.data() + had),
                                       static_cast<std::streamsize>(wanted - had));
  bytes.resize(had + static_cast<std::size_t>(std::max<std::streamsize>(got, 0)));
}

}  // namespace

SoundHead LoadSoundHead(const std::string& path) {
  try {
    // Opened for reading and writing, as the window opens it: this one open is also the
    // access check, so a file the window refuses is refused here too.
    std::filebuf in;
    if (!in.open(path, std::ios::in | std::ios::out | std::ios::binary)) {
      return Refused(kCannotOpenText);
    }
    const std::streamoff end = in.pubseekoff(0, std::ios::end, std::ios::in);
    if (end < 0 || in.pubseekoff(0, std::ios::beg, std::ios::in) != 0) {
      return Refused(kCannotScanText);
    }
    const int64_t fileSize = static_cast<int64_t>(end);
    // What the full load would have in memory.
    const auto readLimit =
        static_cast<std::size_t>(fileSize > kSizeLimit ? kHeadReadSize : fileSize);

    std::vector<uint8_t> bytes;
    ReadMore(in, bytes, std::min(readLimit, kFirstRead));
    if (const auto page = CommentPageLength(bytes.data(), bytes.size())) {
      ReadMore(in, bytes, std::min(readLimit, kCommentPageStart + *page));
    }
    SoundHead head;
    head.Analysis = LoadSoundBytes(std::move(bytes), fileSize);
    head.SizeOnDisk = fileSize;
    return head;
  } catch (const std::exception&) {
    return Refused(kReadProblemText + std::filesystem::path(path).filename().string());
  }
}

}  // namespace kelbrin
