#include "cli_support/csv.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "byte_utils/ascii_case.h"
#include "cli_support/utf8_text.h"
#include "platform/file_ops.h"
#include "platform/file_reader.h"

namespace cli_support {

namespace {

// Quoted also for ';' and surrounding blanks: a spreadsheet in a locale that separates with
// ';' then still reads the field whole, and none trims it.
bool NeedsQuotes(std::string_view field) {
  if (field.empty()) return false;
  if (field.front() == ' ' || field.back() == ' ') return true;
  // At the start of a table it would read as a byte-order mark and be left out.
  if (field.starts_with(kUtf8ByteOrderMark)) return true;
  return field.find_first_of(",;\"\r\n") != std::string_view::npos;
}

// The separator the header uses: ',' when it holds one outside quotes, else ';' when it
// holds that, else ','.
char SeparatorOf(std::string_view text) {
  bool quoted = false, semicolon = false;
  for (char c : text) {
    if (c == '"') {
      quoted = !quoted;
    } else if (!quoted) {
      if (c == ',') return ',';
      if (c == ';') semicolon = true;
      if (c == '\r' || c == '\n') break;
    }
  }
  return semicolon ? ';' : ',';
}

class Reader {
 public:
  Reader(std::string_view text, char separator) : text_(text), separator_(separator) {}

  bool AtEnd() const { return pos_ >= text_.size(); }
  int Line() const { return line_; }

  // Reads the record at the current position; false with `problem` set when it is malformed.
  bool ReadRecord(CsvRecord& record, bool& blank, std::string& problem, int& problemLine) {
    record.row = ++rows_;
    record.fields.clear();
    bool anyQuoted = false;
    while (true) {
      std::string field;
      SkipBlanksBeforeQuote();
      if (!AtEnd() && text_[pos_] == '"') {
        anyQuoted = true;
        const int opened = line_;
        if (!ReadQuoted(field)) {
          problem = "a quoted field is not closed";
          problemLine = opened;
          return false;
        }
        while (!AtEnd() && IsBlank(text_[pos_])) ++pos_;
        if (!AtEnd() && text_[pos_] != separator_ && text_[pos_] != '\r' && text_[pos_] != '\n') {
          problem = "text after the closing quote of a field";
          problemLine = line_;
          return false;
        }
      } else {
        const std::size_t end = std::min(text_.find_first_of(Stops(), pos_), text_.size());
        field.assign(text_.substr(pos_, end - pos_));
        pos_ = end;
      }
      record.fields.push_back(std::move(field));
      if (!AtEnd() && text_[pos_] == separator_) {
        ++pos_;
        continue;
      }
      SkipLineEnd();
      break;
    }
    blank = !anyQuoted && record.fields.size() == 1 && record.fields[0].empty();
    return true;
  }

 private:
  const char* Stops() const { return separator_ == ';' ? ";\r\n" : ",\r\n"; }

  static bool IsBlank(char c) { return c == ' ' || c == '\t'; }

  // Blanks in front of a quote belong to no field: the quoted field starts at the quote. In
  // front of anything else they are the field's own text.
  void SkipBlanksBeforeQuote() {
    std::size_t at = pos_;
    while (at < text_.size() && IsBlank(text_[at])) ++at;
    if (at < text_.size() && text_[at] == '"') pos_ = at;
  }

  // From an opening quote to just after its closing one; false when the text ends first.
  bool ReadQuoted(std::string& field) {
    ++pos_;
    while (!AtEnd()) {
      const char c = text_[pos_];
      if (c == '"') {
        if (pos_ + 1 < text_.size() && text_[pos_ + 1] == '"') {
          field += '"';
          pos_ += 2;
          continue;
        }
        ++pos_;
        return true;
      }
      if (c == '\n' || (c == '\r' && (pos_ + 1 >= text_.size() || text_[pos_ + 1] != '\n'))) {
        ++line_;
      }
      field += c;
      ++pos_;
    }
    return false;
  }

  void SkipLineEnd() {
    if (AtEnd()) return;
    if (text_[pos_] == '\r') ++pos_;
    if (!AtEnd() && text_[pos_] == '\n') ++pos_;
    ++line_;
  }

  std::string_view text_;
  char separator_;
  std::size_t pos_ = 0;
  int line_ = 1;
  int rows_ = 0;
};

// A spreadsheet's workbook given for its exported table: a zip (.xlsx, .ods) or a compound
// document (.xls), told by their first bytes.
bool IsSpreadsheetFile(std::string_view bytes) {
  return bytes.starts_with("PK\x03\x04") ||
         bytes.starts_with("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1");
}

// A header cell as a column name: without the blanks a spreadsheet may leave around it.
std::string_view ColumnName(std::string_view cell) {
  while (!cell.empty() && (cell.front() == ' ' || cell.front() == '\t')) cell.remove_prefix(1);
  while (!cell.empty() && (cell.back() == ' ' || cell.back() == '\t')) cell.remove_suffix(1);
  return cell;
}

// The first name the header gives twice, letter case aside; cells left empty name nothing.
std::optional<std::string> RepeatedColumn(const CsvTable& table) {
  for (std::size_t i = 0; i < table.header.size(); ++i) {
    const std::string_view name = ColumnName(table.header[i]);
    if (name.empty()) continue;
    for (std::size_t j = 0; j < i; ++j) {
      if (byte_utils::EqualIgnoringAsciiCase(ColumnName(table.header[j]), name)) {
        return std::string(name);
      }
    }
  }
  return std::nullopt;
}

}  // namespace

void AppendCsvRecord(std::string& out, const std::vector<std::string>& fields) {
  // A lone empty field written bare is a blank line, which a reader leaves out.
  if (fields.size() == 1 && fields[0].empty()) {
    out += "\"\"\r\n";
    return;
  }
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (i > 0) out += ',';
    const std::string& field = fields[i];
    if (!NeedsQuotes(field)) {
      out += field;
      continue;
    }
    out += '"';
    for (char c : field) {
      if (c == '"') out += '"';
      out += c;
    }
    out += '"';
  }
  out += "\r\n";
}

CsvReadResult ReadCsv(std::string_view text) {
  // A program that adds its own mark to a text that had one leaves two.
  while (text.starts_with(kUtf8ByteOrderMark)) text.remove_prefix(kUtf8ByteOrderMark.size());
  CsvTable table;
  table.separator = SeparatorOf(text);
  Reader reader(text, table.separator);
  CsvReadResult result;
  bool headerRead = false;
  CsvRecord record;
  while (!reader.AtEnd()) {
    bool blank = false;
    if (!reader.ReadRecord(record, blank, result.problem, result.line)) return result;
    if (blank) continue;
    if (!headerRead) {
      table.header = std::move(record.fields);
      headerRead = true;
    } else {
      table.records.push_back(std::move(record));
    }
    record = CsvRecord{};
  }
  result.table = std::move(table);
  return result;
}

CsvReadResult ReadCsvBytes(std::string_view text, CodePageDecoder decode) {
  CsvReadResult result;
  if (IsSpreadsheetFile(text)) {
    result.problem = "not a CSV table; save it as CSV (UTF-8)";
    return result;
  }
  const std::optional<std::size_t> stray = FirstInvalidUtf8(text);
  if (!stray) return ReadCsv(text);
  // A byte-order mark promises UTF-8, and so does any UTF-8 sequence in the text; only a text
  // with neither is in the locale's code page.
  if (decode && !text.starts_with(kUtf8ByteOrderMark) && !HoldsMultiByteUtf8(text)) {
    return ReadCsv(decode(text));
  }
  result.problem = "the table is not UTF-8 text; save it as UTF-8 (\"CSV UTF-8\")";
  result.line = 1 + static_cast<int>(std::count(text.begin(), text.begin() + *stray, '\n'));
  return result;
}

CsvReadResult ReadCsvFile(const std::string& path, CodePageDecoder decode) {
  constexpr std::uint64_t kLargestTable = std::uint64_t{1} << 30;
  std::vector<std::uint8_t> bytes;
  if (const int error = platform::ReadWholeFile(path, kLargestTable, bytes)) {
    CsvReadResult result;
    result.problem = "cannot be read: " + platform::SystemMessage(error);
    return result;
  }
  return ReadCsvBytes({reinterpret_cast<const char*>(bytes.data()), bytes.size()}, decode);
}

std::string CsvProblemText(const std::string& path, const CsvReadResult& result) {
  if (result.line == 0) return path + ": " + result.problem;
  return path + ": line " + std::to_string(result.line) + ": " + result.problem;
}

std::optional<std::size_t> CsvColumn(const CsvTable& table, std::string_view name) {
  for (std::size_t i = 0; i < table.header.size(); ++i) {
    if (byte_utils::EqualIgnoringAsciiCase(ColumnName(table.header[i]), name)) return i;
  }
  return std::nullopt;
}

std::optional<std::string> CsvFieldCountProblem(const CsvTable& table, const CsvRecord& record) {
  if (record.fields.size() == table.header.size()) return std::nullopt;
  return "the row has " + std::to_string(record.fields.size()) + " fields, the header " +
         std::to_string(table.header.size());
}

std::optional<CsvImport> ReadCsvImport(const std::string& path,
                                       const std::vector<std::string_view>& names,
                                       std::string& problem, CodePageDecoder decode) {
  CsvReadResult read = ReadCsvFile(path, decode);
  if (!read.table) {
    problem = CsvProblemText(path, read);
    return std::nullopt;
  }
  if (const std::optional<std::string> repeated = RepeatedColumn(*read.table)) {
    problem = path + ": the header names the column '" + *repeated + "' twice";
    return std::nullopt;
  }
  std::vector<std::optional<std::size_t>> columns;
  for (std::string_view name : names) columns.push_back(CsvColumn(*read.table, name));
  if (!names.empty() && !columns.front()) {
    problem = path + ": the header has no column '" + std::string(names.front()) + "'";
    return std::nullopt;
  }
  if (names.size() > 1 && std::none_of(columns.begin() + 1, columns.end(),
                                       [](const auto& column) { return column.has_value(); })) {
    problem = path + ": the header has none of the columns ";
    for (std::size_t i = 1; i < names.size(); ++i) {
      problem += (i > 1 ? ", '" : "'") + std::string(names[i]) + "'";
    }
    return std::nullopt;
  }
  return CsvImport{std::move(*read.table), std::move(columns)};
}

std::string CsvField(const CsvRecord& record, std::size_t column) {
  return column < record.fields.size() ? record.fields[column] : std::string();
}

}  // namespace cli_support
