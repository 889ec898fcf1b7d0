#pragma once
// Loading a sound file (checks at the fixed page positions, info lines, checksum, record found
// or default record inserted into the in-memory copy) and writing the copy back safely.
// Nothing here throws; every outcome is reported in the returned messages (sound_messages.h).
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "messages/message.h"
#include "sound_attributes.h"

namespace kelbrin {

inline constexpr int64_t kSizeLimit = 10485760;  // larger files: only the head is read
inline constexpr int64_t kHeadReadSize = 10240;

// The loaded file. FileBuffer holds the file data from its first byte (after an insertion,
// with the inserted bytes in place), so file offsets index it directly.
struct TSoundFile {
  std::vector<uint8_t> FileBuffer;
  int64_t FileSize = 0;           // on disk; raised by the inserted byte count
  int64_t ReadSize = 0;           // bytes requested: FileSize, or kHeadReadSize when large
  int64_t BytesRead = 0;          // bytes delivered (-1 when the read failed)
  int64_t CommentPageLength = 0;  // whole comment page, after any insertion
  std::optional<std::size_t> RecordOffset;  // file offset of the record, when found/inserted
  bool HeadersOnly = false;                 // larger than kSizeLimit: only the head is in memory
  bool CommentHeaderFound = false;
  // Why the file cannot be written in place (an error number: a read-only file or mount), or
  // 0. Such a file is shown and can still be saved under another name.
  int WriteError = 0;

  // A write is possible: a record location and the whole file are in memory.
  bool CanWrite() const;
};

// The numbers of the identification header (the first page).
struct StreamFacts {
  unsigned Channels = 0;
  int32_t SampleRate = 0;
  int32_t NominalBitrate = 0;
  int32_t MinBitrate = 0;
  int32_t MaxBitrate = 0;
};

// What a load learnt about the file, as far as it got before any stop.
struct SoundFacts {
  std::optional<StreamFacts> Stream;  // once both pages were found
  // The vendor string as stored, up to any zero byte; set when the comment header holds one.
  std::optional<std::string> Vendor;
  int64_t FileSize = 0;  // on disk
  // Set once the comment page was read whole: its checksum as stored and as computed.
  std::optional<uint32_t> StoredCrc;
  std::optional<uint32_t> ComputedCrc;
  // A default record was inserted in memory: the size once saved, and whether the comment
  // page needed another lacing value for it.
  std::optional<int64_t> NewFileSize;
  bool LacingValueInserted = false;
};

enum class RecordSource { None, Found, Inserted };

// Everything a load learnt.
struct [[nodiscard]] SoundLoadResult {
  TSoundFile File;
  SoundFacts Facts;                  // the info lines are made from these (InfoLinesOf)
  bool SelectFirstInfoLine = false;  // false when the load stopped before its end
  // Why the load stopped, or what the file needs (a checksum fix, the record inserted).
  std::optional<messages::Message> Report;
  // The file was read through its comment page: File.BytesRead is worth telling.
  bool ReadThrough = false;
  RecordSource Record = RecordSource::None;
  TSoundAttributes Attributes;  // the record found, or DefaultAttributes when inserted
  bool CrcMismatch = false;
  // A write is due without any edit (bad checksum or inserted record): Apply is offered
  // (only when File.CanWrite()) and writes even without an edit.
  bool WriteDue = false;
};

// Loads `path`. A file that cannot be opened for reading is refused with kCannotOpenReport
// (a pipe or a device, which has no length, with kCannotScanReport), never waiting on a read; a readable file that cannot be opened for writing is
// loaded with File.WriteError set. A file above kSizeLimit is read only in its head.
SoundLoadResult LoadSoundFile(const std::string& path);

// The same analysis on bytes already read: `bytes` are the bytes delivered by the read
// (the whole file, or its head when `fileSize` > kSizeLimit; longer input is cut to what a
// read would have asked for), `fileSize` the size on disk. For tests and fuzzing.
SoundLoadResult LoadSoundBytes(std::vector<uint8_t> bytes, int64_t fileSize);

// Puts the record at RecordOffset and stores the recomputed comment page checksum.
// Returns false (and changes nothing) when the file cannot be written (see CanWrite).
[[nodiscard]] bool StampRecord(TSoundFile& file, const TSoundAttributes& record);

// kWriteProblem for a write of `targetPath` (named `shown`) that failed (or, on a dry run,
// would fail) with `error`; a refusal by the file's folder says so (kWriteFolderProblem) rather
// than seeming to blame the file.
messages::Message WriteProblem(const std::string& targetPath, const std::string& shown, int error);

struct [[nodiscard]] SoundWriteResult {
  bool Written = false;
  int Error = 0;  // errno-style code of a failed write
  int64_t BytesWritten = 0;
  // On failure: kWriteProblem (or kWriteFolderProblem), or kBackupProblem.
  std::optional<messages::Message> Problem;
};

// Writes FileSize bytes of the copy over `targetPath` via a temporary file, so a failure
// leaves the target as it was. With `backupOriginal`, the file at `targetPath` is first kept
// as `targetPath` + ".bak", a copy made only when no such file exists yet (an old backup is
// never replaced, and counts only as a file of its own: a folder or a link in its place is no
// backup); a backup that cannot be made stops the write (kBackupProblem), and one made by this
// call is removed again when the write fails.
// `displayTarget` names the target in the failure report (default: `targetPath`).
SoundWriteResult WriteSoundData(const TSoundFile& file, const std::string& targetPath,
                                bool backupOriginal, const std::string& displayTarget = {});

// Why a write of `targetPath` that keeps a backup would stop at the backup, in WriteSoundData's
// words, or nothing when the backup would be made or an earlier one kept. For a dry run: a new
// backup is made and removed again, so it fails wherever the write's would.
[[nodiscard]] std::optional<messages::Message> BackupProblem(const std::string& targetPath);

// kBackupProblem for the file `shown` and the system's reason `error`.
messages::Message BackupProblemOf(const std::string& shown, int error);

}  // namespace kelbrin
