#pragma once
// Comma-separated tables as spreadsheets write and read them: fields quoted when they hold a
// separator, a quote or a line break (a quote doubled inside), records ended by CR LF, the text
// UTF-8 behind a byte-order mark so that a spreadsheet opens it in that encoding.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace cli_support {

inline constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";

// Appends one record: the fields joined by ',', quoted where needed, then CR LF.
void AppendCsvRecord(std::string& out, const std::vector<std::string>& fields);

struct CsvRecord {
  std::vector<std::string> fields;
  int line = 0;  // the line of the text it starts on, from 1 (the header's)
};

struct CsvTable {
  char separator = ',';
  std::vector<std::string> header;
  std::vector<CsvRecord> records;  // after the header; blank lines are left out
};

struct CsvReadResult {
  std::optional<CsvTable> table;  // set when the whole text was read
  std::string problem;            // otherwise why not,
  int line = 0;                   // and on which line
};

// Reads a whole text: a byte-order mark at its start is skipped; the separator is ',' unless
// the header holds ';' and no ',' outside quotes; records end with CR LF, LF or CR, the last
// one also with the end of the text. A quote inside an unquoted field is taken as it stands;
// text after a closing quote, or a quoted field left open, is a problem.
CsvReadResult ReadCsv(std::string_view text);

// The same for the file at `path`; a file that cannot be read is a problem on line 0.
CsvReadResult ReadCsvFile(const std::string& path);

// "<path>: line <n>: <problem>", or without the line when it is 0.
std::string CsvProblemText(const std::string& path, const CsvReadResult& result);

// The index of the header's column `name`, if it has one.
std::optional<std::size_t> CsvColumn(const CsvTable& table, std::string_view name);

// The indexes of the columns `names`, in that order; nothing, with the first name the header
// lacks in `missing`, when one is not there.
std::optional<std::vector<std::size_t>> CsvColumns(const CsvTable& table,
                                                   const std::vector<std::string_view>& names,
                                                   std::string& missing);

// A table read for an import: its records and the indexes of the columns asked for.
struct CsvImport {
  CsvTable table;
  std::vector<std::size_t> columns;  // in the order of the names asked for
};

// Reads the file at `path` and finds the columns `names` in its header. Nothing, with the
// user's message in `problem`, when the file cannot be read as a table (CsvProblemText) or
// its header lacks a column ("<path>: the header has no column '<name>'").
std::optional<CsvImport> ReadCsvImport(const std::string& path,
                                       const std::vector<std::string_view>& names,
                                       std::string& problem);

// The record's field in `column`; a record shorter than the header has empty fields there.
std::string CsvField(const CsvRecord& record, std::size_t column);

}  // namespace cli_support
