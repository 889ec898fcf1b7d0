#include "sound_head.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "ogg_page.h"
#include "platform/file_ops.h"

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

void ReadMore(std::ifstream& in, std::vector<uint8_t>& bytes, std::size_t wanted) {
  const std::size_t had = bytes.size();
  if (wanted <= had) return;
  bytes.resize(wanted);
  in.read(reinterpret_cast<char*>(bytes.data() + had), static_cast<std::streamsize>(wanted - had));
  bytes.resize(had + static_cast<std::size_t>(in.gcount()));
}

}  // namespace

SoundHead LoadSoundHead(const std::string& path) {
  if (platform::CheckReadWriteAccess(path) != 0) return Refused(kCannotOpenText);
  try {
    std::ifstream in(path, std::ios::binary);
    if (!in) return Refused(kCannotOpenText);
    in.seekg(0, std::ios::end);
    const std::streamoff end = in.tellg();
    if (!in || end < 0) return Refused(kCannotScanText);
    in.seekg(0, std::ios::beg);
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
