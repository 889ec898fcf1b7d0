// Reading a sound file from disk, and writing the in-memory copy back.
#include "sound_file.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <new>

#include "ogg_page.h"
#include "platform/file_ops.h"
#include "platform/paths.h"

namespace kelbrin {

namespace {

constexpr const char* kCannotOpenText = "Could not open file for reading.";
constexpr const char* kCannotScanText = "Could not scan file for reading.";
constexpr const char* kReadProblemText = "A problem occurred opening or reading file ";
constexpr const char* kWriteProblemText = " Problem creating/writing updated file ";

SoundLoadResult Refused(const std::string& report) {
  SoundLoadResult result;
  result.AttrStatus = report;
  return result;
}

// Keeps the original under `backup` without ever replacing an existing file of that name.
// A hard link costs nothing and leaves the original untouched; where links are not
// supported, a copy is made. Returns whether a backup was made.
bool KeepBackup(const std::string& original, const std::string& backup) {
  std::error_code ec;
  const std::filesystem::path from = platform::PathFromUtf8(original);
  const std::filesystem::path to = platform::PathFromUtf8(backup);
  std::filesystem::create_hard_link(from, to, ec);
  if (!ec) return true;
  if (ec == std::errc::file_exists || std::filesystem::exists(to)) return false;
  if (!std::filesystem::copy_file(from, to, std::filesystem::copy_options::none, ec)) {
    if (ec != std::errc::file_exists) std::filesystem::remove(to, ec);  // a partial copy
    return false;
  }
  return true;
}

}  // namespace

bool TSoundFile::CanWrite() const {
  return RecordOffset.has_value() && !HeadersOnly && FileSize >= 0 &&
         FileBuffer.size() == static_cast<uint64_t>(FileSize) &&
         *RecordOffset + kRecordSize <= FileBuffer.size() &&
         kCommentPageStart + static_cast<uint64_t>(CommentPageLength) <= FileBuffer.size() &&
         CommentPageLength >= 27;
}

SoundLoadResult LoadSoundFile(const std::string& path) {
  if (platform::CheckReadWriteAccess(path) != 0) return Refused(kCannotOpenText);
  const std::string shownName = platform::Utf8FromPath(platform::PathFromUtf8(path).filename());
  try {
    std::ifstream in(platform::PathFromUtf8(path), std::ios::binary);
    if (!in) return Refused(kCannotOpenText);
    in.seekg(0, std::ios::end);
    const std::streamoff end = in.tellg();
    if (!in || end < 0) return Refused(kCannotScanText);
    in.seekg(0, std::ios::beg);
    const int64_t fileSize = static_cast<int64_t>(end);
    const int64_t readSize = fileSize > kSizeLimit ? kHeadReadSize : fileSize;
    std::vector<uint8_t> bytes(static_cast<std::size_t>(readSize));
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(readSize));
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    return LoadSoundBytes(std::move(bytes), fileSize);
  } catch (const std::exception&) {
    return Refused(kReadProblemText + shownName);
  }
}

bool StampRecord(TSoundFile& file, const TSoundAttributes& record) {
  if (!file.CanWrite()) return false;
  uint8_t* data = file.FileBuffer.data();
  const auto bytes = AttributesToBytes(record);
  std::memcpy(data + *file.RecordOffset, bytes.data(), bytes.size());
  std::memset(data + kCommentCrcOffset, 0, 4);
  const uint32_t crc =
      CalcPageCrc(data + kCommentPageStart, static_cast<std::size_t>(file.CommentPageLength));
  for (int i = 0; i < 4; ++i) data[kCommentCrcOffset + i] = static_cast<uint8_t>(crc >> (8 * i));
  return true;
}

SoundWriteResult WriteSoundData(const TSoundFile& file, const std::string& targetPath,
                                bool backupOriginal, const std::string& displayTarget) {
  SoundWriteResult result;
  const std::string shown = displayTarget.empty() ? targetPath : displayTarget;
  if (!file.CanWrite()) {
    result.Error = EINVAL;
    result.AttrStatus = kWriteProblemText + shown;
    return result;
  }
  const std::string backup = targetPath + ".bak";
  const bool madeBackup = backupOriginal && KeepBackup(targetPath, backup);
  result.Error = platform::ReplaceFileContents(targetPath, file.FileBuffer.data(),
                                               static_cast<std::size_t>(file.FileSize));
  if (result.Error != 0) {
    // Leave the folder as it was: the original is still in place.
    if (madeBackup) {
      std::error_code ec;
      std::filesystem::remove(platform::PathFromUtf8(backup), ec);
    }
    result.AttrStatus = kWriteProblemText + shown;
    return result;
  }
  result.Written = true;
  result.StatusText = " Wrote " + std::to_string(file.FileSize) + " bytes";
  return result;
}

}  // namespace kelbrin
