#include "record_update.h"

#include <charconv>

#include "platform/file_ops.h"
#include "platform/file_stamp.h"

namespace kelbrin {

namespace {

// Text that reads back to exactly this float, so an untouched field keeps its value to the bit
// (the window's seven-decimal display would round it).
std::string ExactText(float value) {
  char text[32];
  const auto end = std::to_chars(text, text + sizeof text, value).ptr;
  return std::string(text, end);
}

std::string LargeFileText() {
  return " File size > " + std::to_string(kSizeLimit) +
         " bytes; only its head is read, so it cannot be edited.";
}

// Why a file changed since `read` is not written: another run's write would be lost.
std::optional<std::string> ChangedSinceRead(const std::string& path,
                                            const platform::FileStamp& read) {
  switch (platform::CompareWithRead(path, read)) {
    case platform::SinceRead::kUnchanged:
      return std::nullopt;
    case platform::SinceRead::kChanged:
      return std::string(" File changed by another program since it was read; not written.");
    case platform::SinceRead::kGone:
      break;
  }
  return std::string(" File deleted or moved by another program since it was read; not written.");
}

}  // namespace

RecordUpdate::RecordUpdate(const SoundLoadResult& loaded)
    : file_(loaded.File),
      facts_(loaded.Facts),
      onDisk_(loaded.Attributes),
      writeDue_(loaded.WriteDue) {}

bool RecordUpdate::Changes(const TSoundAttributes& record) const {
  return writeDue_ || !SameAttributes(record, onDisk_);
}

SoundWriteResult RecordUpdate::Write(const TSoundAttributes& record, const std::string& targetPath,
                                     bool backup, const std::string& shown) {
  StampRecord(file_, record);  // a file that cannot be written is refused by the write
  SoundWriteResult written = WriteSoundData(file_, targetPath, backup, shown);
  if (written.Written) {
    onDisk_ = record;
    writeDue_ = false;
    // What the written file holds now: its size and the checksum just stored.
    facts_ = LoadSoundBytes(file_.FileBuffer, file_.FileSize).Facts;
  }
  return written;
}

RecordChanges ChangesToMatch(const TSoundAttributes& record) {
  RecordChanges changes;
  changes.GameType = record.GameType;
  changes.BaseValue = ExactText(record.BaseValue);
  changes.MinDist = ExactText(record.MinDist);
  changes.MaxDist = ExactText(record.MaxDist);
  changes.MaxAIDist = ExactText(record.MaxAIDist);
  return changes;
}

RecordUpdateResult UpdateRecordFile(const std::string& path,
                                    const std::optional<RecordChanges>& changes, bool backup,
                                    bool dryRun) {
  RecordUpdateResult result;
  // Taken before the read: a change made while the file is read is a change too.
  const platform::FileStamp read = platform::StampOf(path);
  const SoundLoadResult loaded = LoadSoundFile(path);
  result.Record = loaded.Record;
  result.ChecksumWasWrong = loaded.CrcMismatch;
  if (loaded.Record == RecordSource::None) {
    result.Message = loaded.AttrStatus;
    return result;
  }
  const TSoundAttributes& current = loaded.Attributes;
  TSoundAttributes record = current;
  if (changes) {
    AttrTexts texts;
    texts.BaseValue = changes->BaseValue.value_or(ExactText(current.BaseValue));
    texts.MinDist = changes->MinDist.value_or(ExactText(current.MinDist));
    texts.MaxDist = changes->MaxDist.value_or(ExactText(current.MaxDist));
    texts.MaxAIDist = changes->MaxAIDist.value_or(ExactText(current.MaxAIDist));
    const CollectResult collected = CollectAttributes(texts, NumberFormat{});
    if (!collected.Record) {
      const CollectFailure& failure = collected.Failure;
      result.InvalidField = failure.Focus;
      const bool sayNotValid = failure.ShowMessageBox && failure.StatusText != kFloatNotValidText;
      result.Message = (sayNotValid ? kFloatNotValidText : "") + failure.StatusText;
      return result;
    }
    record = *collected.Record;
    // A type outside the table is kept as it is unless a new one is given.
    record.GameType = changes->GameType.value_or(current.GameType);
  }

  RecordUpdate update(loaded);
  if (!update.Changes(record)) {
    result.Outcome = UpdateOutcome::Unchanged;
    result.Message = kNothingChangedText;
    return result;
  }
  if (loaded.File.HeadersOnly) {
    result.Message = LargeFileText();
    return result;
  }
  // A file another program holds is written all the same: the write waits for it a little,
  // then names the system's reason.
  if (loaded.File.WriteError != 0 && !platform::HeldByAnotherProgram(loaded.File.WriteError)) {
    result.Message = " " + ReadOnlyText(loaded.File.WriteError) + "; not written.";
    return result;
  }
  if (const auto changed = ChangedSinceRead(path, read)) {
    result.Message = *changed;
    return result;
  }
  if (dryRun) {
    if (const auto problem = backup ? BackupProblem(path) : std::nullopt) {
      result.Message = *problem;
      return result;
    }
    // The write's own preparation, abandoned before the file is replaced.
    if (const int error = platform::CheckReplaceFileContents(path)) {
      result.Message = WriteProblemText(path, path, error);
      return result;
    }
    result.Outcome = UpdateOutcome::WouldWrite;
    result.Message = " would be written";
    return result;
  }
  const SoundWriteResult written = update.Write(record, path, backup);
  if (!written.Written) {
    result.Message = written.AttrStatus;
    return result;
  }
  result.Outcome = UpdateOutcome::Written;
  result.Message = written.StatusText;
  return result;
}

}  // namespace kelbrin
