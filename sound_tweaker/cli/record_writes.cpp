/*
 * Drives set, copy and fix over a list of files and turns each file's update outcome into one
 * report line. UpdateFiles reads each file's head first, so the old values are known for the old
 * -> new text, and then hands the path to UpdateWithBackup. RefusalText rewords a refusal so that
 * it names the values the user actually gave. WhatChanges lists old and new values plus any
 * corrected checksum or inserted record. InvalidForEveryFile runs before any file is touched and
 * catches values that no record could accept.
 */
#include "record_writes.h"

#include "cli_support/batch_report.h"
#include "game_type_text.h"
#include "sound_head.h"
#include "sound_messages.h"
#include "sound_table.h"

namespace kelbrin::cli {

namespace {

// Puts the given texts into the row form that ReadRowValues compares with a record; without a
// type, the type cell keeps RowCells' default.
RowCells CellsOf(const RecordChanges& changes) {
  RowCells cells;
  if (changes.GameType) cells.type = GameTypeText(*changes.GameType);
  cells.numbers = {changes.BaseValue, changes.MinDist, changes.MaxDist, changes.MaxAIDist};
  return cells;
}

// Every enumerator except MaxAIDist returns its own field; MaxAIDist leaves the switch and reaches
// the final return, which also covers any value outside the enumeration.
const std::optional<std::string>& GivenText(const RecordChanges& changes, AttrField field) {
  switch (field) {
    case AttrField::BaseValue:
      return changes.BaseValue;
    case AttrField::MinDist:
      return changes.MinDist;
    case AttrField::MaxDist:
      return changes.MaxDist;
    case AttrField::MaxAIDist:
      break;
  }
  return changes.MaxAIDist;
}

// Why a file refused the values, naming only what the user gave: a value is invalid for this
// file only through the file's other values.
std::string RefusalText(const RecordUpdateResult& result, const std::optional<RecordChanges>& changes,
                        const SoundHead& head) {
  const std::string message = TextOf(result.Report);
  // Without given values, a flagged field or a readable record, there is nothing to compare
  // against, so the plain message stands.
  if (!changes || !result.InvalidField || head.Analysis.Record == RecordSource::None) {
    return message;
  }
  const TSoundAttributes& current = head.Analysis.Attributes;
  const AttrField field = *result.InvalidField;
  const std::size_t index = static_cast<std::size_t>(field);
  // Only one of the pair was given. With --min-dist 50 on a file whose maximum is 30, the check
  // flags MaxDist, but the given minimum is what is named.
  if (field == AttrField::MaxDist && changes->MinDist && !changes->MaxDist) {
    return std::string(kNumberColumns[1]) + " " + *changes->MinDist + " is above this file's " +
           kNumberColumns[2] + " " + NumberCell(current.MaxDist);
  }
  if (field == AttrField::MaxDist && changes->MaxDist && !changes->MinDist) {
    return std::string(kNumberColumns[2]) + " " + *changes->MaxDist + " is below this file's " +
           kNumberColumns[1] + " " + NumberCell(current.MinDist);
  }
  // The flagged field was not given, so the file's own value is the one that fails.
  if (!GivenText(*changes, field)) {
    return std::string("this file's ") + kNumberColumns[index] + " " +
           NumberCell(NumberField(current, index)) + " is not valid: " + message;
  }
  return std::string(kNumberColumns[index]) + ": " + message;
}

// What a write gives the file: its record's changes (old -> new) and what it mends.
std::string WhatChanges(const std::optional<RecordChanges>& changes, const SoundHead& head) {
  const SoundLoadResult& loaded = head.Analysis;
  std::string what;
  // Without changes, only the notes about what was mended are listed.
  if (changes && loaded.Record != RecordSource::None) {
    what = ReadRowValues(CellsOf(*changes), loaded.Attributes).described;
  }
  const auto add = [&what](const char* text) { what += (what.empty() ? "" : "; ") + std::string(text); };
  if (loaded.Record == RecordSource::Inserted) add("record inserted");
  if (loaded.CrcMismatch) add("checksum corrected");
  return what;
}

}  // namespace

WriteOptions WriteOptionsOf(const ParsedArgs& parsed) {
  WriteOptions options;
  options.backup = BackupModeOf(parsed);
  options.dryRun = parsed.Has("--dry-run");
  options.verbose = parsed.Has("--verbose");
  return options;
}

int UpdateFiles(const std::vector<std::string>& files, const std::optional<RecordChanges>& changes,
                const WriteOptions& options) {
  cli_support::BatchReport report("files", options.dryRun, options.verbose);
  SoundHeadReader reader;
  for (const std::string& path : files) {
    // Once Interrupted reports true, the remaining files are skipped, and Finish still prints the
    // summary.
    if (report.Interrupted()) break;
    report.PutBackOldBytes(path);
    // The head, for the line that tells what changed; the update reads the file whole.
    SoundHead head = reader.Load(path);
    const BackedUpUpdate update = UpdateWithBackup(path, changes, options.backup, options.dryRun);
    const RecordUpdateResult& result = update.result;
    const std::string& note = update.note;
    switch (result.Outcome) {
      case UpdateOutcome::Refused:
        report.Failed(path, RefusalText(result, changes, head));
        break;
      case UpdateOutcome::Unchanged:
        report.Unchanged(path, "unchanged");
        break;
      case UpdateOutcome::WouldWrite:
        report.Written(path, "would change " + WhatChanges(changes, head) + note);
        break;
      case UpdateOutcome::Written:
        report.Written(path, WhatChanges(changes, head) + ": " +
                                 TextOf(result.Report) + note);
        break;
    }
    // The head is returned to the reader, which may reuse it for the next Load.
    reader.Recycle(std::move(head));
  }
  return report.Finish();
}

std::optional<std::string> InvalidForEveryFile(const RecordChanges& changes, bool asOptions) {
  const auto number = [](const std::optional<std::string>& text) -> std::optional<float> {
    if (!text) return std::nullopt;
    return ParseAttrNumber(*text, NumberFormat{});
  };
  const char* const options[] = {"--volume", "--min-dist", "--max-dist", "--ai-dist"};
  const auto name = [&](std::size_t i) {
    return std::string(asOptions ? options[i] : kNumberColumns[i]);
  };
  const std::optional<std::string>* texts[] = {&changes.BaseValue, &changes.MinDist,
                                               &changes.MaxDist, &changes.MaxAIDist};
  // The test is written as "not in range" so that a NaN, which fails every comparison, is refused
  // as well.
  if (const auto volume = number(changes.BaseValue);
      volume && !(*volume >= 0.0f && *volume <= 2.0f)) {
    return name(0) + " " + *changes.BaseValue + " is not from 0.0 to 2.0";
  }
  // Index 0 is the volume, checked above; indexes 1 to 3 are the distances.
  for (std::size_t i = 1; i < 4; ++i) {
    if (const auto value = number(*texts[i]); value && !(*value >= 0.0f)) {
      return name(i) + " " + **texts[i] + " is below 0.0";
    }
  }
  const auto minDist = number(changes.MinDist), maxDist = number(changes.MaxDist);
  // This applies only when both are given, because a single distance may still suit some files;
  // UpdateFiles then checks each file.
  if (minDist && maxDist && !(*maxDist >= *minDist)) {
    return name(2) + " " + *changes.MaxDist + " is below " + name(1) + " " + *changes.MinDist;
  }
  return std::nullopt;
}

}  // namespace kelbrin::cli
