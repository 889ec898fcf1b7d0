// The import tables of both command-line tools: any bytes through the table reader (as UTF-8,
// and as a Windows-1251 table decoded for tavrin-cli), each record through the row checks of
// both imports. Properties: what the reader reads it writes back and reads again field for
// field; a decoded Windows-1251 table holds only text the game's code page can store again;
// a text with a byte-order mark or any UTF-8 sequence is never decoded from the code page; a
// row that asks for no change has no change to write; a model given what its rows ask finds
// nothing more to change when the same rows are read again (an import done twice writes once).
#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "ModelImportPlan.h"
#include "ModelTable.h"
#include "cli_support/csv.h"
#include "cli_support/utf8_text.h"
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
    fuzz::Require(record.row > last, "each record is a row after the one before");
    last = record.row;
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

// tavrin-cli's rows, all taken for one model of two children: what they ask, once applied,
// is what the same rows find the second time.
void CheckModelReimport(const CsvTable& table) {
  using namespace model_table;
  ModelTableColumns columns;
  columns.child = cli_support::CsvColumn(table, kChild);
  columns.texture = cli_support::CsvColumn(table, kTexture);
  columns.shader = cli_support::CsvColumn(table, kShader);
  for (std::size_t i = 0; i < kDescription.size(); ++i) {
    columns.description[i] = cli_support::CsvColumn(table, kDescription[i]);
  }
  for (std::size_t i = 0; i < kProperties.size(); ++i) {
    columns.properties[i] = cli_support::CsvColumn(table, kProperties[i]);
  }
  std::map<FieldKey, std::string> model = {
      {{kDescriptionRow, 0}, "src\\model.object"}, {{kDescriptionRow, 3}, "me"},
      {{0, 0}, "act\\face"}, {{1, 1}, "models\\model"},
      {{kPropertyRow, 0}, "[a]\r\nb = 1"}, {{kPropertyRow, 1}, "x,y"}};
  const auto current = [&model](const FieldKey& key) {
    const auto it = model.find(key);
    return it == model.end() ? std::string() : it->second;
  };
  std::vector<const CsvRecord*> rows;
  for (const CsvRecord& record : table.records) rows.push_back(&record);
  const ModelImportPlan first = PlanModelImport(rows, columns, 2, current);
  if (!first.problems.empty()) return;
  for (const auto& [key, change] : first.changes) model[key] = change.bytes;
  const ModelImportPlan second = PlanModelImport(rows, columns, 2, current);
  fuzz::Require(second.problems.empty() && second.changes.empty(),
                "a table applied once asks for nothing the second time");
}

void CheckTable(const CsvReadResult& read, bool decodedFromCp1251) {
  if (!read.table) {
    fuzz::Require(!read.problem.empty() && read.line >= 1, "a refused table says where and why");
    return;
  }
  CheckLines(*read.table);
  CheckRoundTrip(*read.table);
  CheckSoundRows(*read.table);
  CheckModelCells(*read.table, decodedFromCp1251);
  CheckModelReimport(*read.table);
}

std::string DecodeCp1251(std::string_view bytes) { return Cp1251ToUtf8(bytes); }

// The reader's choice of encoding: a text that shows UTF-8 (a mark, or any sequence) is read
// as it is or refused, never decoded; only one without is decoded from the code page.
void CheckEncodingDecision(std::string_view bytes) {
  const CsvReadResult read = cli_support::ReadCsvBytes(bytes, DecodeCp1251);
  // A workbook is refused by its first bytes, before any encoding is chosen.
  if (bytes.starts_with("PK\x03\x04") ||
      bytes.starts_with("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1")) {
    fuzz::Require(!read.table, "a workbook is refused");
    return;
  }
  const bool showsUtf8 = bytes.starts_with(cli_support::kUtf8ByteOrderMark) ||
                         cli_support::HoldsMultiByteUtf8(bytes);
  const bool valid = !cli_support::FirstInvalidUtf8(bytes);
  const CsvReadResult expected =
      valid ? cli_support::ReadCsv(bytes)
            : (showsUtf8 ? CsvReadResult{} : cli_support::ReadCsv(Cp1251ToUtf8(bytes)));
  if (!valid && showsUtf8) {
    fuzz::Require(!read.table && read.line >= 1, "a UTF-8 table with a stray byte is refused");
    return;
  }
  fuzz::Require(read.table.has_value() == expected.table.has_value(),
                "the table is read in the encoding its bytes show");
  if (read.table) {
    fuzz::Require(read.table->header == expected.table->header, "the header as its bytes show");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  CheckTable(cli_support::ReadCsv(text), false);
  CheckTable(cli_support::ReadCsv(Cp1251ToUtf8(text)), true);
  CheckEncodingDecision(text);
  return 0;
}
