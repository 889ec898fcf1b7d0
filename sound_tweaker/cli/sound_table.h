#pragma once
// The CSV table of `export` and `import`: one row per sound, its columns, and how a value is
// written in a cell.
#include <array>
#include <string>

#include "sound_attributes.h"

namespace kelbrin::cli {

// The columns in the order export writes them; import finds them by name.
inline constexpr const char* kPathColumn = "path";
inline constexpr const char* kTypeColumn = "type";
inline constexpr const char* kRecordColumn = "record";  // "yes" or "no"; not read back
inline constexpr const char* kErrorColumn = "error";    // why the file was refused
// The four numbers, in the order the window validates them.
inline constexpr std::array<const char*, 4> kNumberColumns = {"volume", "min_dist", "max_dist",
                                                              "ai_dist"};

// The field of a number column, by its position in kNumberColumns.
float NumberField(const TSoundAttributes& record, std::size_t column);

// The shortest text that reads back to the same float; the window's text for a value that is
// not finite.
std::string NumberCell(float value);

}  // namespace kelbrin::cli
