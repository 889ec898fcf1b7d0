// The import tables of both command-line tools: any bytes through the table reader (as UTF-8,
// and as a Windows-1251 table decoded for tavrin-cli), each record through the row checks of
// both imports. Properties: what the reader reads it writes back and reads again field for
// field; a decoded Windows-1251 table holds only text the game's code page can store again;
// a row that asks for no change has no change to write.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "cli_support/csv.h"
#include "fuzz_support.h"
#include "model_editor/core/Cp1251.h"
#include "sound_table.h"

namespace {

using cli_support::CsvReadResult;
using cli_support::CsvRecord;
using cli_support::CsvTable;

void CheckRoundTrip(const CsvTable& table) {
  if (table.header.empty()) return;
  std::string text;
  cli_support::AppendCsvRecord(text, table.header);
  for (const CsvRecord& record : table.records) cli_support::AppendCsvRecord(text, record.fields);
  const CsvReadResult again = cli_support::ReadCsv(text);
  fuzz::Require(again.table.has_value(), "a written table reads back");
  fuzz::Require(again.table->header == table.header, "the header reads back");
  fuzz::Require(again.table->records.size() == table.records.size(), "every record reads back");
  for (std::size_t i = 0; i < table.records.size(); ++i) {
    fuzz::Require(again.table->records[i].fields == table.records[i].fields, "fields read back");
  }
}

void CheckLines(const CsvTable& table) {
  int last = 1;
  for (const CsvRecord& record : table.records) {
    fuzz::Require(record.line > last, "each record starts on a line after the one before");
    last = record.line;
  }
}

// kelbrin-cli's row check: the cells of a row against a record with every kind of value.
void CheckSoundRows(const CsvTable& table) {
  const kelbrin::TSoundAttributes current{3, 1.2345678f, 80.0f, 0.5f, 0x20008000u, 40.0f};
  for (const CsvRecord& record : table.records) {
    (void)cli_support::CsvFieldCountProblem(table, record);
    kelbrin::cli::RowCells cells;
    if (!record.fields.empty()) cells.type = record.fields[0];
    for (std::size_t i = 0; i < 4 && i + 1 < record.fields.size(); ++i) {
      cells.numbers[i] = record.fields[i + 1];
    }
    const kelbrin::cli::RowReading reading = kelbrin::cli::ReadRowValues(cells, current);
    if (!reading.problem && reading.described.empty()) {
      const kelbrin::RecordChanges& c = reading.changes;
      fuzz::Require(!c.GameType && !c.BaseValue && !c.MinDist && !c.MaxDist && !c.MaxAIDist,
                    "a row that changes nothing asks for no change");
    }
  }
}

// tavrin-cli's cells: every one is encoded for the game as the import encodes it.
void CheckModelCells(const CsvTable& table, bool decodedFromCp1251) {
  for (const CsvRecord& record : table.records) {
    for (const std::string& field : record.fields) {
      const Cp1251Encoding encoded = EncodeCp1251Exactly(field);
      if (decodedFromCp1251) {
        fuzz::Require(encoded.Complete(), "a Windows-1251 table's text encodes back");
      }
    }
  }
}

void CheckTable(std::string_view text, bool decodedFromCp1251) {
  const CsvReadResult read = cli_support::ReadCsv(text);
  if (!read.table) {
    fuzz::Require(!read.problem.empty() && read.line >= 1, "a refused table says where and why");
    return;
  }
  CheckLines(*read.table);
  CheckRoundTrip(*read.table);
  CheckSoundRows(*read.table);
  CheckModelCells(*read.table, decodedFromCp1251);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  CheckTable(text, false);
  CheckTable(Cp1251ToUtf8(text), true);
  return 0;
}
