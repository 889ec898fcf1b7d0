// kelbrin-cli export: every sound's attributes as one CSV table, for a spreadsheet.
#include <cstdio>
#include <string>
#include <vector>

#include "cli_support/csv.h"
#include "cli_support/import_files.h"
#include "cli_support/printed_text.h"
#include "commands.h"
#include "game_type_text.h"
#include "platform/file_ops.h"
#include "sound_file_stream.h"
#include "sound_head.h"
#include "sound_table.h"

namespace kelbrin::cli {

namespace {

// Printed as is when help is asked for.
constexpr const char* kHelp =
    "Usage: kelbrin-cli export [-r DIR]... [FILE...] [--output FILE] [--absolute]\n"
    "\n"
    "Writes one CSV row per sound: its path from the table's own folder (the current folder\n"
    "when the table goes to stdout; absolute for a file outside that folder's tree, or with\n"
    "--absolute), so that 'kelbrin-cli import' finds the files from wherever it runs; the\n"
    "sound type, base volume, minimum, maximum and AI distances, and whether the file has a\n"
    "record (a file without one shows the default record's values and 'no'); then, for reading\n"
    "only (import ignores them), the sample rate, channels, nominal bitrate and length in\n"
    "seconds.\n"
    "Numbers are written with '.' in their shortest form that reads back to the same value. A\n"
    "file the window would refuse is a row with its report in the 'error' column; it is also\n"
    "reported on stderr, and the exit status is 1. The text is UTF-8 with a byte-order mark,\n"
    "separated by ','. Only the head and the tail of each file are read. Edit the table and give\n"
    "it to 'kelbrin-cli import'.\n"
    "\n"
    "  --output FILE  write the table there (replaced whole) instead of to stdout\n"
    "  --absolute     write every path absolute\n"
    "  -r DIR         also every *.ogg under DIR\n";

// Column order is path, type, the number columns, record, error, then the format columns. RowOf
// must build its cells in exactly this order.
std::vector<std::string> HeaderRow() {
  std::vector<std::string> header{kPathColumn, kTypeColumn};
  header.insert(header.end(), kNumberColumns.begin(), kNumberColumns.end());
  header.push_back(kRecordColumn);
  header.push_back(kErrorColumn);
  header.insert(header.end(), kFormatColumns.begin(), kFormatColumns.end());
  return header;
}

std::vector<std::string> RowOf(const std::string& path, const SoundHead& head) {
  const SoundLoadResult& result = head.Analysis;
  if (result.Record == RecordSource::None) {
    // A refused file gives a row of empty cells apart from its path and error. The error column
    // sits just before the format columns, so with N format columns it is at size - N - 1.
    std::vector<std::string> row(HeaderRow().size());
    row.front() = path;
    row[row.size() - kFormatColumns.size() - 1] = RefusalOf(result);
    return row;
  }
  // A file without a record shows the default one, which the load put in its place.
  const TSoundAttributes& a = result.Attributes;
  // The type is written as its listed name or as 0x and hex digits, the form ListedGameType reads
  // back.
  std::vector<std::string> row{path, GameTypeText(a.GameType)};
  for (std::size_t i = 0; i < kNumberColumns.size(); ++i)
    row.push_back(NumberCell(NumberField(a, i)));
  // A file whose record the load inserted shows the default values with "no".
  row.push_back(result.Record == RecordSource::Found ? "yes" : "no");
  // A readable file leaves the error cell empty.
  row.emplace_back();
  for (std::string& cell : FormatCells(head.Format)) row.push_back(std::move(cell));
  return row;
}

}  // namespace

int RunExport(const std::vector<std::string>& args) {
  const ParsedArgs parsed =
      ParseArgs(args, {{"-r", true, true}, {"--output", true}, {"--absolute", false}});
  if (PrintHelpIfAsked(parsed, kHelp)) return kExitOk;
  // An explicit empty --output is rejected; without the option, the table goes to stdout.
  if (parsed.Has("--output") && parsed.Last("--output").empty()) {
    throw UsageError("--output needs a file name");
  }
  SoundFileStream files(parsed, parsed.operands);
  const std::string output = parsed.Last("--output");

  int status = kExitOk;
  // The whole table is built in memory, byte-order mark first, so an output file is replaced in a
  // single write after all files are read.
  std::string table(cli_support::kUtf8ByteOrderMark);
  cli_support::AppendCsvRecord(table, HeaderRow());
  SoundHeadReader reader(/*withFormat=*/true);
  // Paths are made relative to the output file's folder, or to the current folder when the table
  // goes to stdout, unless --absolute is given.
  const cli_support::TablePaths tablePaths(output, parsed.Has("--absolute"));
  for (std::string path; files.Next(path);) {
    SoundHead head = reader.Load(path);
    // A refused file still gets its row; it is reported on stderr as well, and the exit status is
    // 1.
    if (head.Analysis.Record == RecordSource::None) {
      ReportProblem(path, RefusalOf(head.Analysis));
      status = kExitFailed;
    }
    cli_support::AppendCsvRecord(table, RowOf(tablePaths.Of(path), head));
    // The head is moved back into the reader once its row is built, and the next Load may reuse
    // it.
    reader.Recycle(std::move(head));
  }
  if (files.Failed()) status = kExitFailed;

  // The table is printed even when some files failed; only the exit status shows the failure.
  if (!parsed.Has("--output")) {
    cli_support::Put(table, stdout);
    return status;
  }
  // A write error leaves the exit status at 1 and is reported under the table's own path.
  if (const int error = platform::ReplaceFileContents(output, table.data(), table.size())) {
    ReportProblem(output, "not written: " + platform::SystemMessage(error));
    return kExitFailed;
  }
  return status;
}

}  // namespace kelbrin::cli
