// kelbrin-cli import: a table as export writes it, applied file by file as Apply writes.
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "backup_option.h"
#include "cli_support/batch_report.h"
#include "cli_support/csv.h"
#include "cli_support/import_files.h"
#include "cli_support/printed_text.h"
#include "commands.h"
#include "sound_messages.h"
#include "record_update.h"
#include "sound_attributes.h"
#include "sound_head.h"
#include "sound_table.h"

namespace kelbrin::cli {

namespace {

using cli_support::CsvField;
using cli_support::CsvRecord;
using cli_support::RowList;

// Printed as is when help is asked for.
constexpr const char* kHelp =
    "Usage: kelbrin-cli import FILE.csv [--backup[=new]] [--dry-run] [--verbose]\n"
    "\n"
    "Applies each row of a table written by 'kelbrin-cli export' to its file. A relative path\n"
    "is taken from the table's own folder, so the table works from any current folder. Only\n"
    "the 'path' column is needed, and the columns to change (type, volume, min_dist,\n"
    "max_dist, ai_dist): a column left out keeps each file's value. Header names are matched\n"
    "without regard to letter case and blanks around them; other columns are ignored. The\n"
    "values are validated as the window's Apply validates them, a file without a record gets\n"
    "the default record first, the checksum is corrected and the file is replaced through a\n"
    "temporary file. A row whose values equal the file's is not written. Each written file is\n"
    "printed with its changes and the outcome of the write, then one summary line.\n"
    "\n"
    "A row that fails is reported on stderr with its row number as a spreadsheet shows it, and\n"
    "nothing is written for it; the other rows go on, and the exit status is 1. It fails when\n"
    "it has more or fewer fields than the header, an unknown sound type or an invalid number,\n"
    "names a file that is refused or missing, or names a file another row names too (also\n"
    "spelt otherwise, or through a link). The table may be separated by ';' when its header\n"
    "is; a number with one ',' and no '.' (\"0,75\") has a decimal comma. A table that is not\n"
    "UTF-8, a header that names a column twice, or a spreadsheet's own file (.xlsx, .ods) is\n"
    "refused whole.\n"
    "\n"
    "  --dry-run       print, per file, what would change (old -> new); nothing is written,\n"
    "                  but each file is checked as a write checks it\n"
    "  --backup        keep each original as FILE.bak first; an existing .bak is kept (and\n"
    "                  said so), as it holds an older state\n"
    "  --backup=new    replace an existing .bak with the state just before this write\n"
    "  --verbose       also list the files that are left unchanged\n";

// These are the header positions of each column, empty when the header lacks it. numbers follows
// the order of kNumberColumns.
struct Columns {
  std::optional<std::size_t> path, type, error;
  std::array<std::optional<std::size_t>, 4> numbers;
};

// A missing column gives nothing rather than an empty string, so it can be told apart from a cell
// left blank.
std::optional<std::string> CellOf(const CsvRecord& row, const std::optional<std::size_t>& column) {
  if (!column) return std::nullopt;
  return CsvField(row, *column);
}

RowCells CellsOf(const CsvRecord& row, const Columns& c) {
  RowCells cells;
  cells.type = CellOf(row, c.type);
  for (std::size_t i = 0; i < cells.numbers.size(); ++i) cells.numbers[i] = CellOf(row, c.numbers[i]);
  return cells;
}

// The path and error cells are not considered here: only the type and number cells decide whether
// a row has values.
bool ValuesEmpty(const RowCells& cells) {
  if (cells.type && !cells.type->empty()) return false;
  for (const auto& number : cells.numbers) {
    if (number && !number->empty()) return false;
  }
  return true;
}

std::string Where(int row, const std::string& path) {
  return RowList({row}) + ": " + path;
}

class SoundImport {
 public:
  SoundImport(cli_support::BatchReport& report, BackupMode backup)
      : report_(report), backup_(backup) {}

  // The order is fixed: load and check for a record, read the row against the current values, then
  // write through the backup option.
  void Apply(const CsvRecord& row, const RowCells& cells, const std::string& path) {
    report_.PutBackOldBytes(path);
    SoundHead head = reader_.Load(path);
    const SoundLoadResult& loaded = head.Analysis;
    if (loaded.Record == RecordSource::None) {
      return report_.Failed(Where(row.row, path), RefusalOf(loaded));
    }
    // The attributes are copied because Recycle moves the head away, and that leaves `loaded`
    // referring to a moved-from object.
    const TSoundAttributes current = loaded.Attributes;
    const bool inserted = loaded.Record == RecordSource::Inserted;
    reader_.Recycle(std::move(head));

    // ReadRowValues validates the cells against the file's current values. An empty description
    // means every value already matches, so nothing is written.
    const RowReading reading = ReadRowValues(cells, current);
    if (reading.problem) return report_.Failed(Where(row.row, path), *reading.problem);
    if (reading.described.empty()) return report_.Unchanged(path, "unchanged");
    std::string described = reading.described;
    if (inserted) described += " (the default record is inserted first)";

    // The one place where import writes a file; a dry run makes the same checks.
    const BackedUpUpdate update =
        UpdateWithBackup(path, reading.changes, backup_, report_.DryRun());
    const RecordUpdateResult& result = update.result;
    const std::string& outcome = update.note;
    // The backup note is left off a refused write.
    if (result.Outcome == UpdateOutcome::Refused) {
      return report_.Failed(Where(row.row, path),
                            described + ": not written: " + TextOf(result.Report));
    }
    if (report_.DryRun()) return report_.Written(path, "would change " + described + outcome);
    report_.Written(path, described + ": " + TextOf(result.Report) + outcome);
  }

 private:
  cli_support::BatchReport& report_;
  BackupMode backup_;
  SoundHeadReader reader_;
};

}  // namespace

int RunImport(const std::vector<std::string>& args) {
  const ParsedArgs parsed = ParseArgs(args, {{"--backup", false, false, true},
                                             {"--dry-run", false},
                                             {"--verbose", false}});
  if (PrintHelpIfAsked(parsed, kHelp)) return kExitOk;
  // More than one table, or none, is a usage error before anything is read.
  if (parsed.operands.size() != 1) throw UsageError("import takes exactly one CSV file");
  // A wrong --backup value throws here, before the table is opened.
  const BackupMode backup = BackupModeOf(parsed);
  const std::string& tablePath = parsed.operands.front();

  std::string problem;
  // The wanted names are passed in a fixed order, and input->columns comes back in that order: 0
  // is path, 1 is type, 2 to 5 are the numbers. On failure, problem holds the message.
  const std::optional<cli_support::CsvImport> input =
      cli_support::ReadCsvImport(tablePath,
                                 {kPathColumn, kTypeColumn, kNumberColumns[0], kNumberColumns[1],
                                  kNumberColumns[2], kNumberColumns[3]},
                                 problem);
  if (!input) {
    cli_support::Print(stderr, "%s\n", problem.c_str());
    return kExitFailed;
  }
  const cli_support::CsvTable& table = input->table;
  Columns columns;
  columns.path = input->columns[0];
  columns.type = input->columns[1];
  for (std::size_t i = 0; i < 4; ++i) columns.numbers[i] = input->columns[2 + i];
  // The error column is optional and looked up apart from the wanted columns.
  columns.error = cli_support::CsvColumn(table, kErrorColumn);

  cli_support::BatchReport report("files", parsed.Has("--dry-run"), parsed.Has("--verbose"));
  // Every row is resolved before any file is written, so files named twice are found across the
  // whole table.
  std::vector<std::pair<std::string, const CsvRecord*>> named;
  for (const CsvRecord& row : table.records) {
    const std::string cell = CsvField(row, *columns.path);
    const RowCells cells = CellsOf(row, columns);
    // A wrong field count is checked first and stops the row, whatever its cells hold.
    if (const auto wrong = cli_support::CsvFieldCountProblem(table, row)) {
      report.Failed(Where(row.row, cell), *wrong);
    } else if (cell.empty()) {
      // A row a spreadsheet left empty is no row at all.
      if (!ValuesEmpty(cells)) report.Failed(RowList({row.row}), "no path");
    } else if (ValuesEmpty(cells) && columns.error && !CsvField(row, *columns.error).empty()) {
      // A file export could not read: there is nothing to apply.
      report.Skipped(Where(row.row, cell),
                     "skipped, exported with an error: " + CsvField(row, *columns.error));
    } else {
      // A relative path is taken from the table's own folder, not the current one.
      named.emplace_back(cli_support::PathFromTable(tablePath, cell), &row);
    }
  }

  SoundImport import(report, backup);
  // Rows are grouped by the file they reach, so different spellings or links to one file land in
  // one group.
  for (const cli_support::FileRows& file : cli_support::GroupRowsByFile(named)) {
    // An interruption stops before the next file; files already written stay written.
    if (report.Interrupted()) break;
    // A file named on several rows fails on each of those rows and none of them is applied.
    if (file.rows.size() > 1) {
      for (const CsvRecord* row : file.rows) {
        report.Failed(Where(row->row, file.path),
                      "the file is named on " + RowList(file.RowNumbers()));
      }
      continue;
    }
    const CsvRecord& row = *file.rows.front();
    import.Apply(row, CellsOf(row, columns), file.path);
  }
  // Finish turns the collected outcomes into the exit status.
  return report.Finish();
}

}  // namespace kelbrin::cli
