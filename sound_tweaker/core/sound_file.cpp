// Reading a sound file from disk, and writing the in-memory copy back.
#include "sound_file.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <limits>
#include <new>

#include "byte_utils/little_endian.h"
#include "ogg_page.h"
#include "platform/file_copy.h"
#include "platform/file_ops.h"
#include "platform/file_reader.h"
#include "platform/file_stamp.h"
#include "platform/paths.h"
#include "sound_file_reading.h"

namespace kelbrin {

namespace {

constexpr const char* kWriteProblemText = " Problem creating/writing updated file ";
constexpr const char* kBackupProblemText = " Nothing written: cannot make backup ";

SoundLoadResult Refused(const std::string& report) {
  SoundLoadResult result;
  result.AttrStatus = report;
  return result;
}

// Keeps the original under `backup` without ever replacing an existing file of that name.
// The backup is a copy, never a second link to the original's bytes: a link would change
// with a write made in place (a file with several names is written so), and one left beside
// a failed write would follow every later change of the file. A link listed as the sound is
// followed, so the backup holds the bytes the write is about to replace. Returns 0 when a
// backup was made, EEXIST when one is there already, ENOENT when there is no original to
// keep, else why none could be made.
int KeepBackup(const std::string& original, const std::string& backup) {
  const int error = platform::CopyToNewFile(original, backup);
  if (error == ENOENT && !platform::StampOf(original).Exists) return ENOENT;
  return error;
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
  try {
    constexpr auto kNoLimit = std::numeric_limits<std::uint64_t>::max();
    platform::FileReader reader;
    // Read-write first: that open is the check that the file may be written in place.
    const int writeError = reader.Open(path, kNoLimit, platform::Access::kReadWrite);
    if (writeError != 0) {
      const int readError = reader.Open(path, kNoLimit, platform::Access::kRead);
      if (readError != 0) return Refused(ReadRefusalText(readError));
    }
    const auto fileSize = static_cast<int64_t>(reader.Size());
    const int64_t readSize = fileSize > kSizeLimit ? kHeadReadSize : fileSize;
    std::vector<uint8_t> bytes(static_cast<std::size_t>(readSize));
    std::size_t got = 0;
    if (reader.ReadAt(0, bytes.data(), bytes.size(), got) != 0) {
      return Refused(ReadProblemText(path));
    }
    bytes.resize(got);
    SoundLoadResult loaded = LoadSoundBytes(std::move(bytes), fileSize);
    loaded.File.WriteError = writeError;
    return loaded;
  } catch (const std::exception&) {
    return Refused(ReadProblemText(path));
  }
}

std::string ReadOnlyText(int writeError) {
  return "File is read-only (" + platform::SystemMessage(writeError) + ")";
}

std::string WriteProblemText(const std::string& targetPath, const std::string& shown, int error) {
  const std::string reason = platform::SystemMessage(error);
  return kWriteProblemText + shown + ": " +
         (platform::FolderRefusedTheWrite(targetPath, error)
              ? "its folder allows no new file, which a safe write needs (" + reason + ")"
              : reason);
}

bool StampRecord(TSoundFile& file, const TSoundAttributes& record) {
  if (!file.CanWrite()) return false;
  uint8_t* data = file.FileBuffer.data();
  const auto bytes = AttributesToBytes(record);
  std::memcpy(data + *file.RecordOffset, bytes.data(), bytes.size());
  std::memset(data + kCommentCrcOffset, 0, 4);
  const uint32_t crc =
      CalcPageCrc(data + kCommentPageStart, static_cast<std::size_t>(file.CommentPageLength));
  byte_utils::WriteU32LE(data + kCommentCrcOffset, crc);
  return true;
}

SoundWriteResult WriteSoundData(const TSoundFile& file, const std::string& targetPath,
                                bool backupOriginal, const std::string& displayTarget) {
  SoundWriteResult result;
  const std::string shown = displayTarget.empty() ? targetPath : displayTarget;
  if (!file.CanWrite()) {
    result.Error = EINVAL;
    result.AttrStatus = WriteProblemText(targetPath, shown, result.Error);
    return result;
  }
  const std::string backup = targetPath + ".bak";
  const int backupError = backupOriginal ? KeepBackup(targetPath, backup) : ENOENT;
  if (backupError != 0 && backupError != EEXIST && backupError != ENOENT) {
    // The backup was asked for: without it, nothing is written.
    result.Error = backupError;
    result.AttrStatus =
        kBackupProblemText + shown + ".bak: " + platform::SystemMessage(backupError);
    return result;
  }
  const bool madeBackup = backupError == 0;
  result.Error = platform::ReplaceFileContents(targetPath, file.FileBuffer.data(),
                                               static_cast<std::size_t>(file.FileSize));
  if (result.Error != 0) {
    // Leave the folder as it was: the original is still in place.
    if (madeBackup) {
      std::error_code ec;
      std::filesystem::remove(platform::PathFromUtf8(backup), ec);
    }
    result.AttrStatus = WriteProblemText(targetPath, shown, result.Error);
    return result;
  }
  result.Written = true;
  result.StatusText = " Wrote " + std::to_string(file.FileSize) + " bytes";
  return result;
}

}  // namespace kelbrin
