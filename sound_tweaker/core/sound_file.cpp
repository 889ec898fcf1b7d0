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
  bool madeBackup = false;
  const int backupError = backupOriginal ? KeepBackup(targetPath, backup, false, madeBackup) : 0;
  if (backupError != 0 && backupError != ENOENT) {
    // The backup was asked for: without it, nothing is written.
    result.Error = backupError;
    result.AttrStatus = BackupProblemText(shown, backupError);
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
    result.AttrStatus = WriteProblemText(targetPath, shown, result.Error);
    return result;
  }
  result.Written = true;
  result.StatusText = " Wrote " + std::to_string(file.FileSize) + " bytes";
  return result;
}

std::string BackupProblemText(const std::string& shown, int error) {
  return kBackupProblemText + shown + ".bak: " + platform::SystemMessage(error);
}

std::optional<std::string> BackupProblem(const std::string& targetPath) {
  bool made = false;
  const int error = KeepBackup(targetPath, targetPath + ".bak", true, made);
  if (error == 0 || error == ENOENT) return std::nullopt;
  return BackupProblemText(targetPath, error);
}

}  // namespace kelbrin
