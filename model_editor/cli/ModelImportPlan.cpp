/*
 * Turns the table rows of one model into an import plan: the strings that change, and the rows
 * with problems. PlanModelImport feeds each row to Planner::Read. Read checks the child cell and
 * collects each present cell under its field key, after encoding it to Windows-1251 and refusing
 * values that cannot be stored. Decide then goes through the fields in key order, checks that the
 * counted rows agree, and records a FieldChange when the agreed value differs from the model's. A
 * model-wide string is counted from the first row alone, unless a later row gives a non-empty
 * value for it.
 */
#include "ModelImportPlan.h"

#include <algorithm>
#include <charconv>

#include "Commands.h"
#include "Language.h"
#include "ModelEdits.h"
#include "ModelProperties.h"
#include "ModelTable.h"
#include "cli_support/batch_report.h"
#include "model_editor/core/Cp1251.h"
#include "model_editor/core/EnteredText.h"

namespace {

using cli_support::CsvRecord;
using namespace model_table;

// Whether the string is a name the game looks a file up by with a space at either end.
bool NameWithBlankAtEnd(const FieldKey& key, const std::string& bytes) {
  // Child textures and shaders and property 2 are single names; property 1 is a comma list whose
  // names are each checked. Any other key is false.
  if (key.child >= 0 || key == FieldKey{kPropertyRow, 2}) return HasBlankAtEnd(bytes);
  if (key != FieldKey{kPropertyRow, 1}) return false;
  const std::optional<std::vector<std::string>> names = MotionRefsFromText(bytes);
  // An unparsable list gives false here; Give refuses such a list before it gets this far.
  return names && std::any_of(names->begin(), names->end(),
                              [](const std::string& name) { return HasBlankAtEnd(name); });
}

// One row's value of one string.
struct Given {
  int row = 0;
  bool firstRow = false;  // the model's first row (child 0, or none)
  // Marks a cell that is present but blank, so that blank model-wide cells on later rows do not
  // count as repeating the string.
  bool emptyCell = false;
  std::string bytes;
};

// Read is called once per row in table order, then Decide once. Decide moves plan_ out, so each
// planner yields one plan.
class Planner {
 public:
  // The columns and the current-value callback are held by reference, so the caller's objects must
  // outlive the planner, as they do within PlanModelImport.
  Planner(const ModelTableColumns& columns, int childCount,
          const std::function<std::string(const FieldKey&)>& current)
      : columns_(columns), childCount_(childCount), current_(current) {}

  void Read(const CsvRecord& row) {
    const std::string childCell = CellOf(row, columns_.child).value_or("");
    const std::optional<int> child = ChildOf(row, childCell);
    // Example: child cell "" or "0" makes the first row, "2" does not, and an invalid "x" does not
    // either (child is empty but the cell is not).
    const bool firstRow = childCell.empty() || child == 0;
    for (int i = 0; i < 4; ++i) {
      Give(row.row, firstRow, {kDescriptionRow, i}, kDescription[i],
           CellOf(row, columns_.description[i]));
    }
    // A row exported with an error gives no property values at all; its description strings are
    // still read.
    for (int i = 0; i < 3 && !ExportedWithError(row, columns_); ++i) {
      std::optional<std::string> cell = CellOf(row, columns_.properties[i]);
      if (cell && i == 0) {
        cell = UserDataLineBreaks(*cell, Cp1251ToUtf8(current_({kPropertyRow, 0})));
      }
      Give(row.row, firstRow, {kPropertyRow, i}, kProperties[i], cell);
    }
    // With no valid child, its texture and shader are skipped; ChildOf has already reported why.
    if (!child) return;
    const std::string of = " of child " + childCell;
    Give(row.row, false, {*child, 0}, Frame(kTexture + of), CellOf(row, columns_.texture));
    Give(row.row, false, {*child, 1}, Frame(kShader + of), CellOf(row, columns_.shader));
  }

  ModelImportPlan Decide() {
    for (const auto& [key, given] : given_) Decide(key, given);
    return std::move(plan_);
  }

 private:
  // Problems keep the order they were found in, each with the table row it refers to.
  void Problem(int row, const std::string& text) { plan_.problems.push_back({row, text}); }

  // The child a row names; nothing for none, or for a cell that names no child of the model.
  std::optional<int> ChildOf(const CsvRecord& row, const std::string& cell) {
    // A blank child cell is accepted unless the row names a texture or shader.
    if (cell.empty()) {
      const bool named = !CellOf(row, columns_.texture).value_or("").empty() ||
                         !CellOf(row, columns_.shader).value_or("").empty();
      if (named) Problem(row.row, Frame("a texture or shader needs a child"));
      return std::nullopt;
    }
    int index = -1;
    const char* last = cell.data() + cell.size();
    // from_chars takes no leading spaces or '+'. Trailing text such as "1a" fails the end check,
    // and "-1" parses but is refused as negative.
    const auto [end, error] = std::from_chars(cell.data(), last, index);
    if (error != std::errc() || end != last || index < 0) {
      Problem(row.row, Frame("child: '" + cell + "' is not a child index"));
      return std::nullopt;
    }
    // Indices at or past the model's child count are refused with the same text the command line
    // uses.
    if (const auto missing = MissingChildText(index, childCount_)) {
      Problem(row.row, Frame(*missing));
      return std::nullopt;
    }
    return index;
  }

  // The row's cell as the string's bytes, when it can be stored.
  void Give(int row, bool firstRow, const FieldKey& key, const std::string& name,
            const std::optional<std::string>& cell) {
    // A missing column or cell gives no value; an empty cell is a value and is recorded.
    if (!cell) return;
    // The first name given for a key is kept, so later rows writing the child differently (for
    // example "01") do not change the name in messages.
    names_.try_emplace(key, name);
    const std::string current = current_(key);
    // A cell that still holds the model's string keeps it, whatever it holds. User data is
    // text of many lines: line breaks are no control characters to refuse there.
    const Cp1251Encoding encoded = key == FieldKey{kPropertyRow, 0}
                                       ? EncodeCp1251Exactly(*cell)
                                       : EncodeEnteredText(*cell, current);
    // A refused cell is not recorded, so Decide neither compares it nor applies it.
    if (!encoded.Complete()) return Problem(row, Frame(CannotEncodeText(name, encoded)));
    // A list the model holds is kept as it is, empty names and all.
    if (key == FieldKey{kPropertyRow, 1} && encoded.bytes != current &&
        !MotionRefsFromText(encoded.bytes)) {
      return Problem(row, Frame(name + ": an empty name between commas"));
    }
    // The blank-end check only runs on values that differ from the model's, so a name the model
    // already has passes.
    if (encoded.bytes != current && NameWithBlankAtEnd(key, encoded.bytes)) {
      return Problem(row, Frame(BlankAtEndText(name)));
    }
    given_[key].push_back({row, firstRow, cell->empty(), encoded.bytes});
  }

  void Decide(const FieldKey& key, const std::vector<Given>& given) {
    // Example: a string given as "a" on row 2 (child 0) and blank on row 3 (child 1) counts row 2
    // alone and plans "a". If row 3 gives "b", it counts as repeated, both rows count, and row 3
    // gets the different-values problem.
    const bool modelWide = key.child < 0;
    // A model-wide string on a row after the first: the table repeats it on every row.
    const bool repeated = modelWide && std::any_of(given.begin(), given.end(), [](const Given& g) {
                            return !g.firstRow && !g.emptyCell;
                          });
    std::vector<const Given*> counted;
    for (const Given& g : given) {
      if (!modelWide || g.firstRow || repeated) counted.push_back(&g);
    }
    // Nothing is counted when a model-wide string appears only as blank cells on later rows, so
    // the model keeps its value.
    if (counted.empty()) return;
    const auto differs = [&](const Given* g) { return g->bytes != counted.front()->bytes; };
    const auto other = std::find_if(counted.begin(), counted.end(), differs);
    if (other != counted.end()) {
      std::vector<int> rows;
      for (const Given* g : counted) rows.push_back(g->row);
      const std::string text = names_[key] + ": " + cli_support::RowList(rows) +
                               " give different values" +
                               (modelWide ? "; give it on the model's first row (child 0) "
                                            "alone, or the same on each of its rows"
                                          : "");
      // The problem is tied to the first counted row whose bytes differ from the first counted
      // row's.
      return Problem((*other)->row, Frame(text));
    }
    // A value equal to the model's plans no change, so a table exported and imported unedited
    // changes nothing.
    if (counted.front()->bytes != current_(key)) {
      plan_.changes[key] = FieldChange{names_[key], counted.front()->bytes};
    }
  }

  const ModelTableColumns& columns_;
  const int childCount_;
  const std::function<std::string(const FieldKey&)>& current_;
  // Ordered by FieldKey, so Decide handles fields in key order and its problems come after all
  // those found by Read.
  std::map<FieldKey, std::vector<Given>> given_;
  std::map<FieldKey, std::string> names_;
  ModelImportPlan plan_;
};

}  // namespace

// With no such column there is no cell; otherwise the record's field is returned as CsvField gives
// it.
std::optional<std::string> CellOf(const CsvRecord& row, const std::optional<std::size_t>& column) {
  if (!column) return std::nullopt;
  return cli_support::CsvField(row, *column);
}

// True only when the table has an error column and this row's cell in it is non-empty.
bool ExportedWithError(const CsvRecord& row, const ModelTableColumns& columns) {
  return !CellOf(row, columns.error).value_or("").empty();
}

ModelImportPlan PlanModelImport(const std::vector<const CsvRecord*>& rows,
                                const ModelTableColumns& columns, int childCount,
                                const std::function<std::string(const FieldKey&)>& current) {
  Planner planner(columns, childCount, current);
  for (const CsvRecord* row : rows) planner.Read(*row);
  return planner.Decide();
}
