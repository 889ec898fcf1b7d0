#include "ChunkedFile.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "ModelMessages.h"
#include "byte_utils/little_endian.h"
#include "platform/file_ops.h"
#include "platform/file_reader.h"
#include "platform/paths.h"

namespace {

constexpr std::int32_t kChunkHeaderSize = 8;

// A viewed file is fetched this much at a time: one read brings a child's chunk headers
// and names along, and copies little of the mesh bytes behind them.
constexpr std::int64_t kWindowBytes = 512;
// A file this small is fetched whole by its first read: copying it costs less than the
// further reads its children would need.
constexpr std::int64_t kWholeFileBytes = 32 * 1024;

// Whether the file at `path` exists and has no write permission (on Windows: the read-only
// attribute), which the safe save refuses.
bool IsReadOnlyFile(const std::string& path) {
  namespace fs = std::filesystem;
  std::error_code error;
  const fs::file_status status = fs::status(platform::PathFromUtf8(path), error);
  if (error || !fs::is_regular_file(status)) return false;
  const fs::perms write = fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
  return (status.permissions() & write) == fs::perms::none;
}

// The end of what has been written into Data.
std::int64_t WrittenEnd(const TChunkedFile& file) {
  return std::min<std::int64_t>(file.Size, static_cast<std::int64_t>(file.Data.size()));
}

}  // namespace

// The readable end of the buffer; Size is trusted only as far as the bytes really reach.
std::int64_t TChunkedFile::BufferEnd() const {
  if (viewing_) return Size;  // only ever lowered to where the file was found to end
  return std::min<std::int64_t>(Size, static_cast<std::int64_t>(Data.size()));
}

// Bytes between the position and the end of the buffer (0 when the position lies outside).
std::int64_t TChunkedFile::BytesLeft() const {
  const std::int64_t end = BufferEnd();
  if (Position < 0 || Position > end) return 0;
  return end - Position;
}

// All bound tests in 64 bits, so no size field can overflow an addition.
bool TChunkedFile::Fits(std::int64_t count) const {
  return count >= 0 && Position >= 0 && count <= BytesLeft();
}

void TChunkedFile::ReportShortBuffer(std::int64_t count) {
  problems_.emplace_back(tavrin::kChunkReadShort, count, static_cast<std::int64_t>(Size) - Position,
                         Position);
}

void TChunkedFile::ReportOpenError(int error) {
  problems_.emplace_back(tavrin::kOpenFailed, platform::SystemMessage(error));
}

void TChunkedFile::StartLoad() {
  Position = 0;
  Size = 0;
  Chunks.clear();
  file_.Close();
  viewing_ = false;
  windowStart_ = 0;
  windowLength_ = 0;
  tooLong_ = false;
}

void TChunkedFile::LoadFromFile(const std::string& path) {
  StartLoad();
  problems_.clear();
  // Sizes and offsets are signed 32-bit: a longer file is refused before allocating it.
  const int error = platform::ReadWholeFile(path, INT32_MAX, Data);
  if (error != 0) {
    ReportOpenError(error);
    return;
  }
  Size = static_cast<std::int32_t>(Data.size());
  bytesFetched_ = Size;
}

void TChunkedFile::ViewFile(const std::string& path) {
  StartLoad();
  problems_.clear();
  StartView(file_.Open(path, INT32_MAX));
}

void TChunkedFile::ViewFileIn(const platform::Folder& folder, const std::string& name) {
  StartLoad();
  problems_.clear();
  StartView(file_.OpenIn(folder, name, INT32_MAX));
}

void TChunkedFile::StartView(int openError) {
  viewing_ = true;
  if (openError != 0) {
    ReportOpenError(openError);
    return;
  }
  Size = static_cast<std::int32_t>(file_.Size());
}

TChunkedFile::Fetch TChunkedFile::Reach(std::int64_t count) {
  if (!viewing_) return Fetch::kReady;
  const std::int64_t from = Position;
  if (from >= windowStart_ && from + count <= windowStart_ + windowLength_) return Fetch::kReady;
  const std::int64_t part = Size <= kWholeFileBytes ? Size : kWindowBytes;
  const std::int64_t length = std::min<std::int64_t>(std::max(count, part), Size - from);
  if (static_cast<std::int64_t>(window_.size()) < length) {
    window_.resize(static_cast<std::size_t>(length));
  }
  std::size_t got = 0;
  const int error = file_.ReadAt(static_cast<std::uint64_t>(from), window_.data(),
                                 static_cast<std::size_t>(length), got);
  windowStart_ = from;
  windowLength_ = error == 0 ? static_cast<std::int64_t>(got) : 0;
  bytesFetched_ += windowLength_;
  if (error != 0) {
    ReportOpenError(error);
    return Fetch::kFailed;
  }
  // A file that shrank since it was opened ends where the read ended.
  if (windowLength_ < length) Size = static_cast<std::int32_t>(from + windowLength_);
  return windowLength_ < count ? Fetch::kShorter : Fetch::kReady;
}

const std::uint8_t* TChunkedFile::At(std::int64_t offset) const {
  if (viewing_) return window_.data() + (offset - windowStart_);
  return Data.data() + offset;
}

void TChunkedFile::OpenChunk() {
  if (!Fits(kChunkHeaderSize)) {
    ReportShortBuffer(kChunkHeaderSize);
    return;
  }
  const Fetch fetch = Reach(kChunkHeaderSize);
  if (fetch == Fetch::kFailed) return;
  if (fetch == Fetch::kShorter) {
    ReportShortBuffer(kChunkHeaderSize);
    return;
  }
  RChunkEntry entry;
  entry.Id = byte_utils::ReadI32LE(At(Position));
  entry.Size = byte_utils::ReadI32LE(At(Position) + 4);
  Position += kChunkHeaderSize;
  entry.Start = Position;
  Chunks.push_back(entry);
}

void TChunkedFile::CloseChunk() {
  if (Chunks.empty()) {
    problems_.emplace_back(tavrin::kNoChunkToRead, Position);
    return;
  }
  Chunks.pop_back();
}

std::int32_t TChunkedFile::ChunkId() {
  if (Chunks.empty()) {
    problems_.emplace_back(tavrin::kNoChunkToRead, Position);
    return -1;
  }
  return Chunks.back().Id;
}

std::int32_t TChunkedFile::ChunkRemaining() {
  if (Chunks.empty()) {
    problems_.emplace_back(tavrin::kNoChunkToRead, Position);
    return 0;
  }
  const RChunkEntry& chunk = Chunks.back();
  const std::int64_t remaining =
      static_cast<std::int64_t>(chunk.Start) + chunk.Size - static_cast<std::int64_t>(Position);
  // Clamped so a wild size field still gives a count that the bound test then refuses.
  if (remaining > INT32_MAX) return INT32_MAX;
  if (remaining < INT32_MIN) return INT32_MIN;
  return static_cast<std::int32_t>(remaining);
}

bool TChunkedFile::ChunkHasMore() {
  if (Chunks.empty()) {
    problems_.emplace_back(tavrin::kNoChunkToRead, Position);
    return false;
  }
  const RChunkEntry& chunk = Chunks.back();
  const std::int64_t end = static_cast<std::int64_t>(chunk.Start) + chunk.Size;
  if (end < Position) {
    problems_.emplace_back(tavrin::kChunkOverRead, Position - end, Position);
  }
  return end > Position;
}

void TChunkedFile::ReadBytes(void* destination, std::int32_t count) {
  if (!Fits(count)) {
    ReportShortBuffer(count);
    return;
  }
  if (count == 0) return;
  const Fetch fetch = Reach(count);
  if (fetch == Fetch::kFailed) return;
  if (fetch == Fetch::kShorter) {
    ReportShortBuffer(count);
    return;
  }
  std::memcpy(destination, At(Position), static_cast<std::size_t>(count));
  Position += count;
}

void TChunkedFile::SkipBytes(std::int32_t count) {
  if (!Fits(count)) {
    ReportShortBuffer(count);
    return;
  }
  Position += count;
}

std::string TChunkedFile::ReadString() {
  // A viewed file is searched a window at a time, each twice the last; a loaded one at once.
  const bool inWindow = Position >= windowStart_ && Position < windowStart_ + windowLength_;
  std::int64_t want = !viewing_  ? BytesLeft()
                      : inWindow ? windowStart_ + windowLength_ - Position
                                 : kWindowBytes;
  want = std::min(want, BytesLeft());
  while (want > 0) {
    const Fetch fetch = Reach(want);
    if (fetch == Fetch::kFailed) return {};
    if (fetch == Fetch::kShorter) {
      want = std::min(want, BytesLeft());
      continue;
    }
    const std::uint8_t* start = At(Position);
    const void* zero = std::memchr(start, 0, static_cast<std::size_t>(want));
    if (zero != nullptr) {
      const auto length = static_cast<const std::uint8_t*>(zero) - start;
      std::string text(reinterpret_cast<const char*>(start), static_cast<std::size_t>(length));
      Position += static_cast<std::int32_t>(length) + 1;
      return text;
    }
    const std::int64_t left = BytesLeft();
    if (want >= left) break;
    want = std::min(left, std::max(want * 2, kWindowBytes));
  }
  return {};  // no zero byte before the end
}

void TChunkedFile::Clear() {
  StartLoad();
  problems_.clear();
  Data.clear();
  Chunks.clear();
  Position = 0;
  Size = 0;
}

void TChunkedFile::BeginChunk(std::int32_t id) {
  std::uint8_t header[kChunkHeaderSize] = {};
  byte_utils::WriteU32LE(header, static_cast<std::uint32_t>(id));
  WriteBytes(header, kChunkHeaderSize);
  Chunks.push_back(RChunkEntry{id, 0, Position});
}

void TChunkedFile::EndChunk() {
  if (Chunks.empty()) {
    problems_.emplace_back(tavrin::kNoChunkToWrite, Position);
    return;
  }
  const RChunkEntry chunk = Chunks.back();
  Chunks.pop_back();
  const std::int64_t sizeField = static_cast<std::int64_t>(chunk.Start) - 4;
  if (sizeField < 0 || chunk.Start > WrittenEnd(*this)) return;  // not an entry of this writer
  byte_utils::WriteU32LE(Data.data() + sizeField,
                         static_cast<std::uint32_t>(Position - chunk.Start));
}

void TChunkedFile::WriteBytes(const void* source, std::size_t count) {
  if (count == 0) return;
  // Writing makes the object a writer: its bytes are Data's from now on.
  if (viewing_) StartLoad();
  if (tooLong_) return;
  // Compared before any narrowing: a count past 2^31 would wrap the int32 size and the file
  // be written short.
  const auto limit =
      static_cast<std::size_t>(std::clamp<std::int64_t>(SizeLimit, 0, kMaxChunkedFileSize));
  if (Data.size() > limit || count > limit - Data.size()) {
    tooLong_ = true;
    problems_.emplace_back(tavrin::kFileTooLong, limit);
    return;
  }
  const auto* bytes = static_cast<const std::uint8_t*>(source);
  Data.insert(Data.end(), bytes, bytes + count);
  Size = static_cast<std::int32_t>(Data.size());
  Position = Size;
}

void TChunkedFile::WriteString(const std::string& text) {
  WriteBytes(text.data(), text.size());
  const std::uint8_t zero = 0;
  WriteBytes(&zero, 1);
}

namespace {

// The message for a save of `path` that failed with `error`, naming its cause.
messages::Message SaveFailure(const std::string& path, int error) {
  // A file without write permission is refused whoever saves, even a user whom the system
  // would let write it (root): that is the cause to name.
  if ((error == EACCES || error == EPERM || error == EROFS) && IsReadOnlyFile(path)) {
    return messages::Message(tavrin::kReadOnlyFile, platform::SystemMessage(error));
  }
  // The file itself may be written, so a refusal came from its folder, where a safe save
  // keeps its temporary file or the old bytes: "Permission denied" alone would point at the file.
  if (platform::FolderRefusedTheWrite(path, error)) {
    return messages::Message(tavrin::kFolderForbidsTemporary, platform::SystemMessage(error));
  }
  return messages::Message(tavrin::kSaveFailed, platform::SystemMessage(error));
}

}  // namespace

tavrin::Result TChunkedFile::CheckWritable(const std::string& path) {
  if (const int error = platform::CheckReplaceFileContents(path)) return SaveFailure(path, error);
  return {};
}

tavrin::Result TChunkedFile::SaveToFile(const std::string& path) {
  if (tooLong_) return problems_;  // the refusal is kept; the file keeps its bytes
  const auto count = static_cast<std::size_t>(std::max<std::int64_t>(WrittenEnd(*this), 0));
  if (const int error = platform::ReplaceFileContents(path, Data.data(), count)) {
    problems_.push_back(SaveFailure(path, error));
  }
  return problems_;
}
