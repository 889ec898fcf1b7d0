#pragma once
// What the rows of one model in an import table ask of it, decided from the rows and the
// model's present strings alone (no file is read or written here).
//
// Each string is decided by the rows that give it. A child's texture or shader is given by
// every row of that child. A model-wide string (description, user data, motion references,
// LOD reference) is given by the model's first row, the one of child 0 (or with the child
// empty), where export writes it; the other rows leave it empty. When one of those other rows
// holds it too (a table that repeats it on every row, as tables did before, or a value filled
// down a column), every row of the model gives it, empty cells included. The rows that give a
// string must all agree: their value is the string, written when it differs from the model's.
// Rows that disagree are a conflict, refused with the rows named, for they do not say which
// value is meant. So a table imported a second time finds every string it gives already held
// and asks for nothing.
#include <array>
#include <cstddef>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "cli_support/csv.h"

struct ModelTableColumns {
  std::optional<std::size_t> path, child, texture, shader;
  std::array<std::optional<std::size_t>, 4> description{};
  std::array<std::optional<std::size_t>, 3> properties{};  // absent: the values stay
  std::optional<std::size_t> error;
};

// The cell of a column the table may lack; nothing when it does.
std::optional<std::string> CellOf(const cli_support::CsvRecord& row,
                                  const std::optional<std::size_t>& column);

// Whether export wrote the row with an error: the values after the meshes could not be read,
// and the row's empty cells there say nothing about them.
bool ExportedWithError(const cli_support::CsvRecord& row, const ModelTableColumns& columns);

// A string of the model that rows may change: a description string (child kDescriptionRow,
// field 0 to 3), a child's texture (field 0) or shader (field 1), or a value after the meshes
// (child kPropertyRow: user data 0, motion references 1 joined by ',', LOD reference 2).
struct FieldKey {
  int child = 0;
  int field = 0;
  auto operator<=>(const FieldKey&) const = default;
};

inline constexpr int kDescriptionRow = -1;
inline constexpr int kPropertyRow = -2;

struct FieldChange {
  std::string name;   // for messages, in the run's language
  std::string bytes;  // Windows-1251
};

struct RowProblem {
  int row = 0;
  std::string text;  // in the run's language
};

struct ModelImportPlan {
  std::map<FieldKey, FieldChange> changes;  // only strings that differ from the model's
  std::vector<RowProblem> problems;         // any of them leaves the model unwritten
};

// `current` gives the model's bytes of a string.
ModelImportPlan PlanModelImport(const std::vector<const cli_support::CsvRecord*>& rows,
                                const ModelTableColumns& columns, int childCount,
                                const std::function<std::string(const FieldKey&)>& current);
