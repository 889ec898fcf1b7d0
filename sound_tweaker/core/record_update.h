#pragma once
// Giving a sound file a new attribute record: the one decision behind the window's Apply and
// the command-line tool's set, fix and copy. The file is loaded whole (a file without a
// record gets the default record in memory), the record is compared with what the file
// holds, and only a file that would change is written: record stamped, comment page
// checksum corrected, the file replaced through a temporary file, with an optional backup.
#include <cstdint>
#include <optional>
#include <string>

#include "messages/message.h"
#include "sound_attributes.h"
#include "sound_file.h"

namespace kelbrin {

// A loaded sound and the record it holds on disk, for one or more writes.
class RecordUpdate {
 public:
  RecordUpdate() = default;
  explicit RecordUpdate(const SoundLoadResult& loaded);

  const TSoundFile& File() const { return file_; }
  // The facts of the file as loaded, and after a write those of the file as written.
  const SoundFacts& Facts() const { return facts_; }
  // The record the file holds (the default record when one was inserted in memory).
  const TSoundAttributes& OnDisk() const { return onDisk_; }
  // A write is due whatever the record: a wrong checksum, or a record inserted in memory.
  bool WriteDue() const { return writeDue_; }
  // Whether writing `record` would change the file.
  bool Changes(const TSoundAttributes& record) const;

  // Stamps `record` with a corrected checksum and writes the whole file to `targetPath`
  // (see WriteSoundData for `backup` and `shown`). Once written, `record` counts as what
  // the file holds and nothing is due any more.
  SoundWriteResult Write(const TSoundAttributes& record, const std::string& targetPath, bool backup,
                         const std::string& shown = {});

 private:
  TSoundFile file_;
  SoundFacts facts_;
  TSoundAttributes onDisk_{};
  bool writeDue_ = false;
};

// The values to change; the others keep the file's current values exactly.
struct RecordChanges {
  std::optional<uint32_t> GameType;      // any value, also one outside the type table
  std::optional<std::string> BaseValue;  // texts as typed, read with '.'
  std::optional<std::string> MinDist;
  std::optional<std::string> MaxDist;
  std::optional<std::string> MaxAIDist;
};

// The changes that give a file exactly `record`.
RecordChanges ChangesToMatch(const TSoundAttributes& record);

enum class UpdateOutcome {
  Written,    // the file was replaced
  WouldWrite,  // a dry run: the file would have been replaced; nothing was written
  Unchanged,  // the file already holds the record with a right checksum: not written
  Refused,    // nothing was written; Report says why
};

struct [[nodiscard]] RecordUpdateResult {
  UpdateOutcome Outcome = UpdateOutcome::Refused;
  RecordSource Record = RecordSource::None;  // as loaded: found, inserted, none (refused)
  bool ChecksumWasWrong = false;
  // The box whose value was refused; Report then holds what the window says about it.
  std::optional<AttrField> InvalidField;
  // kWroteBytes, kNothingChanged, kWouldBeWritten, or why nothing was written.
  messages::Messages Report;
};

// Loads `path` whole, applies `changes` to its record (a file without one gets the default
// record first) and validates the result as Apply does, then writes the file when that
// changes it, keeping the original as `path`.bak first when `backup` is set (an existing
// .bak is never replaced). Without `changes`, the record stays exactly as found and is not
// validated: only a wrong checksum or a missing record is mended. Refused: a file the load
// refuses, a file above the size limit, a read-only file, an invalid value, a file another
// program changed, replaced or deleted since it was read, a backup that cannot be made, a
// failed write. A dry run makes every check a write makes but the write itself (its backup
// is made and removed again), so it refuses what the write would refuse.
RecordUpdateResult UpdateRecordFile(const std::string& path,
                                    const std::optional<RecordChanges>& changes, bool backup,
                                    bool dryRun = false);

}  // namespace kelbrin
