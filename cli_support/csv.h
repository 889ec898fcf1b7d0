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

// Appends one record: the fields joined by ',', quoted where needed (a separator, a quote, a
// line break, a blank at either end, a leading byte-order mark), then CR LF.
void AppendCsvRecord(std::string& out, const std::vector<std::string>& fields);

struct CsvRecord {
  std::vector<std::string> fields;
  // Its number as a spreadsheet shows it: records counted from 1 (the header's), blank ones
  // too; a field of several lines keeps it one row, where the text's lines run ahead.
  int row = 0;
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

// Reads a whole text: byte-order marks at its start are skipped; the separator is ',' unless
// the header holds ';' and no ',' outside quotes; records end with CR LF, LF or CR, the last
// one also with the end of the text. A quote inside an unquoted field is taken as it stands;
// blanks (spaces, tabs) around a quoted field are left out, as a spreadsheet writes
// `a, "b, c"` for the two fields "a" and "b, c"; other text after a closing quote, or a quoted
// field left open, is a problem.
CsvReadResult ReadCsv(std::string_view text);

// The text of a table that is not UTF-8 in UTF-8: a spreadsheet of the user's locale saves its
// "CSV" in the locale's code page.
using CodePageDecoder = std::string (*)(std::string_view);

// The same for the bytes of a file. A spreadsheet's own file (a zip or compound document) is
// refused at once. A text that is UTF-8 is read as it is. One that is not is converted by
// `decode` only when it has no byte-order mark and holds no multi-byte UTF-8 sequence at all:
// a UTF-8 table with a stray byte (a character typed in another program) is refused whole, on
// the line of that byte, rather than turned into another text.
CsvReadResult ReadCsvBytes(std::string_view bytes, CodePageDecoder decode = nullptr);

// ReadCsvBytes for the file at `path`; a file that cannot be read is a problem on line 0.
CsvReadResult ReadCsvFile(const std::string& path, CodePageDecoder decode = nullptr);

// "<path>: line <n>: <problem>", or without the line when it is 0.
std::string CsvProblemText(const std::string& path, const CsvReadResult& result);

// The index of the header's column `name`, if it has one: names are compared without regard
// to ASCII letter case and to blanks around them ("Path " is the column "path").
std::optional<std::size_t> CsvColumn(const CsvTable& table, std::string_view name);

// Why a record does not fit its table: more or fewer fields than the header has. A field that
// is not where the header says cannot be trusted to be the value it seems.
std::optional<std::string> CsvFieldCountProblem(const CsvTable& table, const CsvRecord& record);

// A table read for an import: its records and where the columns asked for are.
struct CsvImport {
  CsvTable table;
  std::vector<std::optional<std::size_t>> columns;  // in the order of the names asked for
};

// Reads the file at `path` and finds the columns `names` in its header: the first (the key,
// such as "path") must be there, and at least one of the others; a column left out is nothing
// in `columns`. Nothing, with the user's message in `problem`, when the file cannot be read
// as a table (CsvProblemText), its header names a column twice ("<path>: the header names the
// column '<name>' twice": which of the two would count?), or lacks the key ("<path>: the header
// has no column '<name>'") or every other column ("<path>: the header has none of the columns
// 'a', 'b'").
std::optional<CsvImport> ReadCsvImport(const std::string& path,
                                       const std::vector<std::string_view>& names,
                                       std::string& problem, CodePageDecoder decode = nullptr);

// The record's field in `column`; a record shorter than the header has empty fields there.
std::string CsvField(const CsvRecord& record, std::size_t column);

}  // namespace cli_support
