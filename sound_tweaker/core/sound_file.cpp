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
#include "sound_messages.h"

namespace kelbrin {

namespace {

SoundLoadResult Refused(messages::Message report) {
  SoundLoadResult result;
  result.Report = std::move(report);
  return result;
}

// Keeps the original under `backup` without ever replacing an existing file of that name.
// The backup is a copy, never a second link to the original's bytes: a link would change
// with a write made in place (a file with several names is written so), and one left beside
// a failed write would follow every later change of the file. A link listed as the sound is
// followed, so the backup holds the bytes the write is about to replace. An earlier backup is
// kept only when it is a file of its own: a folder, a link or anything else in its place means
// that no backup can be made. Returns 0 when a backup is there (`made` says whether this call
// made it), ENOENT when there is no original to keep, else why none can be made. On a dry run
// (`tryOnly`) a new backup is made and removed again.
int KeepBackup(const std::string& original, const std::string& backup, bool tryOnly, bool& made) {
  made = false;
  const int error = tryOnly ? platform::TryCopyToNewFile(original, backup)
                            : platform::CopyToNewFile(original, backup);
  if (error == EEXIST) return platform::EarlierCopyAt(backup);
  if (error == ENOENT && !platform::StampOf(original).Exists) return ENOENT;
  made = error == 0 && !tryOnly;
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
      if (readError != 0) return Refused(ReadRefusal(readError));
    }
    const auto fileSize = static_cast<int64_t>(reader.Size());
    const int64_t readSize = fileSize > kSizeLimit ? kHeadReadSize : fileSize;
    std::vector<uint8_t> bytes(static_cast<std::size_t>(readSize));
    std::size_t got = 0;
    if (reader.ReadAt(0, bytes.data(), bytes.size(), got) != 0) {
      return Refused(ReadProblem(path));
    }
    bytes.resize(got);
    SoundLoadResult loaded = LoadSoundBytes(std::move(bytes), fileSize);
    loaded.File.WriteError = writeError;
    return loaded;
  } catch (const std::exception&) {
    return Refused(ReadProblem(path));
  }
}

messages::Message WriteProblem(const std::string& targetPath, const std::string& shown, int error) {
  return messages::Message(platform::FolderRefusedTheWrite(targetPath, error) ? kWriteFolderProblem
                                                                             : kWriteProblem,
                           shown, platform::SystemMessage(error));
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
    result.Problem = WriteProblem(targetPath, shown, result.Error);
    return result;
  }
  const std::string backup = targetPath + ".bak";
  bool madeBackup = false;
  const int backupError = backupOriginal ? KeepBackup(targetPath, backup, false, madeBackup) : 0;
  if (backupError != 0 && backupError != ENOENT) {
    // The backup was asked for: without it, nothing is written.
    result.Error = backupError;
    result.Problem = BackupProblemOf(shown, backupError);
    return result;
  }
  result.Error = platform::ReplaceFileContents(targetPath, file.FileBuffer.data(),
                                               static_cast<std::size_t>(file.FileSize));
  if (result.Error != 0) {
    // Leave the folder as it was: the original is still in place.
    if (madeBackup) {
      std::error_code ec;
      std::filesystem::remove(platform::PathFromUtf8(backup), ec);
    }
    result.Problem = WriteProblem(targetPath, shown, result.Error);
    return result;
  }
  result.Written = true;
  result.BytesWritten = file.FileSize;
  return result;
}

messages::Message BackupProblemOf(const std::string& shown, int error) {
  return messages::Message(kBackupProblem, shown, platform::SystemMessage(error));
}

std::optional<messages::Message> BackupProblem(const std::string& targetPath) {
  bool made = false;
  const int error = KeepBackup(targetPath, targetPath + ".bak", true, made);
  if (error == 0 || error == ENOENT) return std::nullopt;
  return BackupProblemOf(targetPath, error);
}

}  // namespace kelbrin
