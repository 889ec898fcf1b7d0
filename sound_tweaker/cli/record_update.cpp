/*
 * Turns a partial set of typed attribute values into a full record for one sound file and writes
 * it. UpdateRecord loads the whole file and fills every value not given with the file's current
 * value as exact float text. It then validates the result through CollectAttributes and compares
 * it with the record on disk before writing. ChangesToMatch builds a change set that reproduces a
 * given record using the same exact text, so a copied record takes the same path. Each outcome is
 * reported through ReportProblem or ReportDone.
 */
#include "record_update.h"

#include <charconv>

#include "commands.h"
#include "platform/file_ops.h"
#include "sound_file.h"

namespace kelbrin::cli {

namespace {

constexpr const char* kNothingChangedText = " Nothing written -- nothing changed!";

// Text that reads back to exactly this float, so an untouched field keeps its value to the bit
// (the window's seven-decimal display would round it).
std::string ExactText(float value) {
  char text[32];
  const auto end = std::to_chars(text, text + sizeof text, value).ptr;
  return std::string(text, end);
}

const char* OptionOf(AttrField field) {
  switch (field) {
    case AttrField::BaseValue:
      return "--volume";
    case AttrField::MinDist:
      return "--min-dist";
    case AttrField::MaxDist:
      return "--max-dist";
    case AttrField::MaxAIDist:
      return "--ai-dist";
  }
  // Reached only for a value outside the enumeration; the message then begins with a bare colon.
  return "";
}

std::string LargeFileText() {
  return "File size > " + std::to_string(kSizeLimit) +
         " bytes; only its head is read, so it cannot be edited.";
}

}  // namespace

AttrChanges ChangesToMatch(const TSoundAttributes& record) {
  AttrChanges changes;
  changes.gameType = record.GameType;
  changes.baseValue = ExactText(record.BaseValue);
  changes.minDist = ExactText(record.MinDist);
  changes.maxDist = ExactText(record.MaxDist);
  changes.maxAIDist = ExactText(record.MaxAIDist);
  return changes;
}

bool UpdateRecord(const std::string& path, const AttrChanges& changes, bool backup) {
  SoundLoadResult loaded = LoadSoundFile(path);
  if (loaded.Record == RecordSource::None) {
    ReportProblem(path, loaded.AttrStatus);
    return false;
  }
  if (loaded.File.HeadersOnly) {
    ReportProblem(path, LargeFileText());
    return false;
  }
  const TSoundAttributes& current = loaded.Attributes;

  AttrTexts texts;
  // Filling in the current values means the full record is checked. With only --max-dist 5 given,
  // a file whose MinDist is 10 still takes part, and the pair is refused.
  texts.BaseValue = changes.baseValue.value_or(ExactText(current.BaseValue));
  texts.MinDist = changes.minDist.value_or(ExactText(current.MinDist));
  texts.MaxDist = changes.maxDist.value_or(ExactText(current.MaxDist));
  texts.MaxAIDist = changes.maxAIDist.value_or(ExactText(current.MaxAIDist));
  // A default NumberFormat reads the '.' decimal point that the usage text promises.
  const CollectResult collected = CollectAttributes(texts, NumberFormat{});
  if (!collected.Record) {
    const CollectFailure& failure = collected.Failure;
    ReportProblem(path, std::string(OptionOf(failure.Focus)) + ":" +
                            (failure.ShowMessageBox ? kFloatNotValidText : "") +
                            failure.StatusText);
    return false;
  }
  TSoundAttributes record = *collected.Record;
  // A type outside the table is kept as it is unless a new one is given.
  record.GameType = changes.gameType.value_or(current.GameType);

  TSoundAttributes saved = current;
  if (loaded.WriteDue) saved.Version = 0;  // bad checksum or inserted record: write anyway
  if (SameAttributes(record, saved)) {
    ReportDone(path, kNothingChangedText);
    return true;
  }
  // This is checked only after the unchanged case, so a read-only file whose record already
  // matches still counts as a success.
  if (loaded.File.WriteError != 0) {
    ReportProblem(path, ReadOnlyText(loaded.File.WriteError) + "; not written.");
    return false;
  }
  // StampRecord puts the record into the loaded bytes; a false result is reported with the same
  // size-limit text as a head-only load.
  if (!StampRecord(loaded.File, record)) {
    ReportProblem(path, LargeFileText());
    return false;
  }
  const SoundWriteResult written = WriteSoundData(loaded.File, path, backup);
  if (!written.Written) {
    ReportProblem(path, written.AttrStatus + ": " + platform::SystemMessage(written.Error));
    return false;
  }
  ReportDone(path, written.StatusText);
  return true;
}

}  // namespace kelbrin::cli
