// kelbrin-cli import: a table as export writes it, applied file by file as Apply writes.
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "byte_utils/ascii_case.h"
#include "cli_support/csv.h"
#include "commands.h"
#include "game_type_text.h"
#include "record_update.h"
#include "sound_attributes.h"
#include "sound_head.h"
#include "sound_table.h"

namespace kelbrin::cli {

namespace {

using cli_support::CsvField;
using cli_support::CsvRecord;

constexpr const char* kHelp =
    "Usage: kelbrin-cli import FILE.csv [--backup] [--dry-run]\n"
    "\n"
    "Applies each row of a table written by 'kelbrin-cli export' to its file (relative paths\n"
    "are taken from the current folder). The values are validated as the window's Apply\n"
    "validates them, a file without a record gets the default record first, the checksum is\n"
    "corrected and the file is replaced through a temporary file. A row whose values equal\n"
    "the file's is not written. A row that fails (unknown sound type, invalid number, file\n"
    "refused or missing, a file on more than one row) is reported on stderr with its line\n"
    "number and nothing is written for it; the other rows go on, and the exit status is 1.\n"
    "Columns are found by their header name; others are ignored. The table may be separated\n"
    "by ';' when its header is (numbers may then have ',' as their decimal separator).\n"
    "\n"
    "  --dry-run   print, per file, what would change (old -> new); nothing is written\n"
    "  --backup    keep each original as FILE.bak first (an existing .bak is never replaced)\n";

enum class Outcome { Unchanged, Changed, Failed, Skipped };

struct Columns {
  std::size_t path = 0, type = 0;
  std::array<std::size_t, 4> numbers{};
  std::optional<std::size_t> error;
};

struct Run {
  Columns columns;
  char separator = ',';
  bool dryRun = false;
  bool backup = false;
  std::map<std::string, std::vector<int>> linesOfPath;
  SoundHeadReader reader;
};

std::string LineList(const std::vector<int>& lines) {
  std::string text;
  for (int line : lines) text += (text.empty() ? "" : ", ") + std::to_string(line);
  return text;
}

// In a table separated by ';' a number may carry a decimal comma, as spreadsheets of those
// locales save it; the record's numbers are read with '.'.
std::string WithDecimalPoint(std::string text, char separator) {
  const std::size_t comma = text.find(',');
  if (separator == ';' && comma != std::string::npos &&
      text.find(',', comma + 1) == std::string::npos && text.find('.') == std::string::npos) {
    text[comma] = '.';
  }
  return text;
}

bool SameNumber(const std::string& cell, float current) {
  if (cell == NumberCell(current)) return true;  // also a value that is not finite
  const std::optional<float> value = ParseAttrNumber(cell, NumberFormat{});
  return value && *value == current;
}

std::string ChangeText(const char* column, const std::string& from, const std::string& to) {
  return std::string(column) + " " + from + " \u2192 " + to;
}

Outcome ImportRow(const CsvRecord& row, Run& run) {
  const Columns& c = run.columns;
  const std::string path = CsvField(row, c.path);
  std::array<std::string, 4> cells;
  bool valuesEmpty = CsvField(row, c.type).empty();
  for (std::size_t i = 0; i < cells.size(); ++i) {
    cells[i] = WithDecimalPoint(CsvField(row, c.numbers[i]), run.separator);
    valuesEmpty = valuesEmpty && cells[i].empty();
  }
  const auto fail = [&](const std::string& text) {
    std::fprintf(stderr, "line %d: %s: %s\n", row.line, path.c_str(), text.c_str());
    return Outcome::Failed;
  };
  if (path.empty()) {
    if (valuesEmpty) return Outcome::Skipped;  // a row a spreadsheet left empty
    return fail("no path");
  }
  if (valuesEmpty && c.error && !CsvField(row, *c.error).empty()) {
    // A file export could not read: there is nothing to apply.
    std::fprintf(stderr, "line %d: %s: skipped, exported with an error: %s\n", row.line,
                 path.c_str(), CsvField(row, *c.error).c_str());
    return Outcome::Skipped;
  }
  const std::vector<int>& lines = run.linesOfPath[path];
  if (lines.size() > 1) return fail("the file is on more than one line: " + LineList(lines));

  SoundHead head = run.reader.Load(path);
  const SoundLoadResult& loaded = head.Analysis;
  if (loaded.Record == RecordSource::None) return fail(WithoutLeadingBlank(loaded.AttrStatus));
  const TSoundAttributes current = loaded.Attributes;
  const bool inserted = loaded.Record == RecordSource::Inserted;
  run.reader.Recycle(std::move(head));

  // A type outside the list is kept as export wrote it; only listed types can be chosen.
  const std::string typeCell = CsvField(row, c.type);
  uint32_t type = current.GameType;
  if (!byte_utils::EqualIgnoringAsciiCase(typeCell, GameTypeText(current.GameType))) {
    const std::optional<uint32_t> listed = ListedGameType(typeCell);
    if (!listed)
      return fail(std::string(kTypeColumn) + ": '" + typeCell +
                  "' is not a sound type of the list");
    type = *listed;
  }
  bool same = type == current.GameType;
  for (std::size_t i = 0; i < cells.size(); ++i) {
    same = same && SameNumber(cells[i], NumberField(current, i));
  }
  if (same) return Outcome::Unchanged;

  const CollectResult collected =
      CollectAttributes({cells[0], cells[1], cells[2], cells[3]}, NumberFormat{});
  if (!collected.Record) {
    const CollectFailure& failure = collected.Failure;
    return fail(std::string(kNumberColumns[static_cast<std::size_t>(failure.Focus)]) + ":" +
                (failure.ShowMessageBox ? kFloatNotValidText : "") + failure.StatusText);
  }

  RecordChanges changes;
  std::string described;
  const auto describe = [&described](const std::string& change) {
    described += (described.empty() ? "" : ", ") + change;
  };
  if (type != current.GameType) {
    changes.GameType = type;
    describe(ChangeText(kTypeColumn, GameTypeText(current.GameType), GameTypeText(type)));
  }
  std::array<std::optional<std::string>*, 4> texts = {&changes.BaseValue, &changes.MinDist,
                                                      &changes.MaxDist, &changes.MaxAIDist};
  for (std::size_t i = 0; i < cells.size(); ++i) {
    const float before = NumberField(current, i);
    const float after = NumberField(*collected.Record, i);
    if (SameNumber(cells[i], before)) continue;
    *texts[i] = cells[i];
    describe(ChangeText(kNumberColumns[i], NumberCell(before), NumberCell(after)));
  }
  if (inserted) described += " (the default record is inserted first)";
  std::printf("%s: %s%s\n", path.c_str(), run.dryRun ? "would change " : "", described.c_str());
  if (run.dryRun) return Outcome::Changed;
  // The one place where import writes a file.
  const RecordUpdateResult result = UpdateRecordFile(path, changes, run.backup);
  if (result.Outcome == UpdateOutcome::Refused) {
    ReportProblem(path, result.Message);
    return fail("not written");
  }
  ReportDone(path, result.Message);
  return Outcome::Changed;
}

}  // namespace

int RunImport(const std::vector<std::string>& args) {
  const ParsedArgs parsed = ParseArgs(args, {{"--backup", false}, {"--dry-run", false}});
  if (PrintHelpIfAsked(parsed, kHelp)) return kExitOk;
  if (parsed.operands.size() != 1) throw UsageError("import takes exactly one CSV file");
  const std::string& tablePath = parsed.operands.front();

  std::string problem;
  const std::optional<cli_support::CsvImport> input =
      cli_support::ReadCsvImport(tablePath,
                                 {kPathColumn, kTypeColumn, kNumberColumns[0], kNumberColumns[1],
                                  kNumberColumns[2], kNumberColumns[3]},
                                 problem);
  if (!input) {
    std::fprintf(stderr, "%s\n", problem.c_str());
    return kExitFailed;
  }
  const cli_support::CsvTable& table = input->table;
  const std::vector<std::size_t>& found = input->columns;

  Run run;
  run.columns.path = found[0];
  run.columns.type = found[1];
  for (std::size_t i = 0; i < 4; ++i) run.columns.numbers[i] = found[2 + i];
  run.columns.error = cli_support::CsvColumn(table, kErrorColumn);
  run.separator = table.separator;
  run.dryRun = parsed.Has("--dry-run");
  run.backup = parsed.Has("--backup");
  for (const CsvRecord& row : table.records) {
    const std::string path = CsvField(row, run.columns.path);
    if (!path.empty()) run.linesOfPath[path].push_back(row.line);
  }

  int counts[4] = {};
  for (const CsvRecord& row : table.records) ++counts[static_cast<int>(ImportRow(row, run))];
  const int failed = counts[static_cast<int>(Outcome::Failed)];
  std::printf("%d %s, %d unchanged, %d failed\n", counts[static_cast<int>(Outcome::Changed)],
              run.dryRun ? "would change" : "changed", counts[static_cast<int>(Outcome::Unchanged)],
              failed);
  return failed > 0 ? kExitFailed : kExitOk;
}

}  // namespace kelbrin::cli
