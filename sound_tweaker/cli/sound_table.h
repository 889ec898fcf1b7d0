#pragma once
// The CSV table of `export` and `import`: one row per sound, its columns, and how a value is
// written in a cell.
#include <array>
#include <optional>
#include <string>

#include "record_update.h"
#include "sound_attributes.h"
#include "sound_format.h"

namespace kelbrin::cli {

// The columns in the order export writes them; import finds them by name.
inline constexpr const char* kPathColumn = "path";
inline constexpr const char* kTypeColumn = "type";
inline constexpr const char* kRecordColumn = "record";  // "yes" or "no"; not read back
inline constexpr const char* kErrorColumn = "error";    // why the file was refused
// The four numbers, in the order the window validates them.
inline constexpr std::array<const char*, 4> kNumberColumns = {"volume", "min_dist", "max_dist",
                                                              "ai_dist"};

// The sound's format, after every column above: written for reading, ignored by import.
inline constexpr std::array<const char*, 4> kFormatColumns = {"sample_rate", "channels",
                                                              "nominal_bitrate", "length_seconds"};

// The cells of kFormatColumns, in their order; all empty when the format was not read, the
// length empty when no last page was found.
std::array<std::string, 4> FormatCells(const std::optional<SoundFormat>& format);

// A length in seconds with three decimals and '.', whatever the locale ("1.500"); empty when
// it is unknown.
std::string SecondsText(const std::optional<SoundFormat>& format);

// The field of a number column, by its position in kNumberColumns.
float NumberField(const TSoundAttributes& record, std::size_t column);

// The shortest text that reads back to the same float; the window's text for a value that is
// not finite.
std::string NumberCell(float value);

// The cells of one row of an import table; nothing for a column the table does not have.
struct RowCells {
  std::optional<std::string> type;
  std::array<std::optional<std::string>, 4> numbers;  // in the order of kNumberColumns
};

// What a row asks of a file that holds `current`: the values that differ, described as
// "volume 0.5 → 0.75, ...", or why the row cannot be applied. A column left out, and a cell
// that reads as the file's own value, keep the file's value exactly.
struct RowReading {
  std::optional<std::string> problem;
  RecordChanges changes;
  std::string described;  // empty when nothing changes
};

RowReading ReadRowValues(const RowCells& cells, const TSoundAttributes& current);

// A number cell as the record's numbers are read, with '.': a single ',' in a cell without a
// '.' is a decimal comma, which a table can only hold quoted or separated by ';'.
std::string WithDecimalPoint(std::string text);

}  // namespace kelbrin::cli
