#include "record_update.h"

#include <charconv>

#include "platform/file_ops.h"
#include "platform/file_stamp.h"
#include "sound_messages.h"

namespace kelbrin {

namespace {

// Text that reads back to exactly this float, so an untouched field keeps its value to the bit
// (the window's seven-decimal display would round it).
std::string ExactText(float value) {
  char text[32];
  const auto end = std::to_chars(text, text + sizeof text, value).ptr;
  return std::string(text, end);
}

// Why a file changed since `read` is not written: another run's write would be lost.
std::optional<messages::Message> ChangedSinceRead(const std::string& path,
                                                  const platform::FileStamp& read) {
  switch (platform::CompareWithRead(path, read)) {
    case platform::SinceRead::kUnchanged:
      return std::nullopt;
    case platform::SinceRead::kChanged:
      return messages::Message(kChangedSinceRead);
    case platform::SinceRead::kGone:
      break;
  }
  return messages::Message(kGoneSinceRead);
}

RecordUpdateResult& Say(RecordUpdateResult& result, messages::Message message) {
  result.Report.push_back(std::move(message));
  return result;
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
  // A file that cannot be written is refused by the write.
  static_cast<void>(StampRecord(file_, record));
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
    if (loaded.Report) result.Report.push_back(*loaded.Report);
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
      if (failure.ShowMessageBox && !failure.Problem->Is(kFloatNotValid)) {
        result.Report.emplace_back(kFloatNotValid);
      }
      return Say(result, *failure.Problem);
    }
    record = *collected.Record;
    // A type outside the table is kept as it is unless a new one is given.
    record.GameType = changes->GameType.value_or(current.GameType);
  }

  RecordUpdate update(loaded);
  if (!update.Changes(record)) {
    result.Outcome = UpdateOutcome::Unchanged;
    return Say(result, messages::Message(kNothingChanged));
  }
  if (loaded.File.HeadersOnly) return Say(result, messages::Message(kLargeNotEditable, kSizeLimit));
  // A file another program holds is written all the same: the write waits for it a little,
  // then names the system's reason.
  if (loaded.File.WriteError != 0 && !platform::HeldByAnotherProgram(loaded.File.WriteError)) {
    return Say(result, messages::Message(kReadOnlyNotWritten,
                                         platform::SystemMessage(loaded.File.WriteError)));
  }
  if (auto changed = ChangedSinceRead(path, read)) return Say(result, std::move(*changed));
  if (dryRun) {
    if (auto problem = backup ? BackupProblem(path) : std::nullopt) {
      return Say(result, std::move(*problem));
    }
    // The write's own preparation, abandoned before the file is replaced.
    if (const int error = platform::CheckReplaceFileContents(path)) {
      return Say(result, WriteProblem(path, path, error));
    }
    result.Outcome = UpdateOutcome::WouldWrite;
    return Say(result, messages::Message(kWouldBeWritten));
  }
  const SoundWriteResult written = update.Write(record, path, backup);
  if (!written.Written) return Say(result, *written.Problem);
  result.Outcome = UpdateOutcome::Written;
  return Say(result, messages::Message(kWroteBytes, written.BytesWritten));
}

}  // namespace kelbrin
