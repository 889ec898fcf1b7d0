// tavrin-cli import: a table as export writes it, applied model by model as set applies.
#include <charconv>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "Commands.h"
#include "Language.h"
#include "ModelEdits.h"
#include "ModelProperties.h"
#include "ModelTable.h"
#include "cli_support/batch_report.h"
#include "cli_support/csv.h"
#include "cli_support/import_files.h"
#include "cli_support/printed_text.h"
#include "model_editor/core/Cp1251.h"
#include "model_editor/core/EnteredText.h"

namespace {

using namespace model_table;
using cli_support::CsvField;
using cli_support::CsvRecord;

constexpr const char* kHelp =
    "Usage: tavrin-cli import FILE.csv [--dry-run] [--verbose]\n"
    "\n"
    "Applies a table written by 'tavrin-cli export': its rows are grouped by model, and each\n"
    "model is loaded, given the strings that differ from its own and written back in place\n"
    "as 'tavrin-cli set' writes it. A relative path is taken from the table's own folder, so\n"
    "the table works from any current folder. Only the 'path' column is needed, and the\n"
    "columns to change ('child' with 'texture' or 'shader', source_file, build_name,\n"
    "create_name, modif_name, userdata, motion_refs, lod): a column left out keeps each\n"
    "model's values. Header names are matched without regard to letter case and blanks around\n"
    "them. Text is UTF-8 and stored as Windows-1251; a table that is not UTF-8 is read as\n"
    "Windows-1251, as a Russian spreadsheet saves \"CSV\". In userdata, motion_refs (names\n"
    "joined by ',') and lod an empty cell removes the value. A model none of whose rows\n"
    "differs is not written. Each model written is printed with its changes and the outcome\n"
    "of the write, then one summary line.\n"
    "\n"
    "A model is reported with its line numbers and not written when a row holds a character\n"
    "Windows-1251 lacks or a control character in a changed string, names a child the model\n"
    "does not have, or gives a string another row changes otherwise (rows naming one model by\n"
    "different spellings, or through a link, are rows of that model); a row with more or\n"
    "fewer fields than the header is refused. The other models go on, and the exit status\n"
    "is 1. The table may be separated by ';' when its header is.\n"
    "\n"
    "  --dry-run   print, per model, what would change (old -> new); nothing is written\n"
    "  --verbose   also list the models that are left unchanged\n";

struct Columns {
  std::optional<std::size_t> path, child, texture, shader;
  std::array<std::optional<std::size_t>, 4> description{};
  std::array<std::optional<std::size_t>, 3> properties{};  // absent: the values stay
  std::optional<std::size_t> error;
};

// The cell of a column the table may lack; nothing when it does.
std::optional<std::string> CellOf(const CsvRecord& row, const std::optional<std::size_t>& column) {
  if (!column) return std::nullopt;
  return CsvField(row, *column);
}

// A string of the model that rows may change: a description string (child -1, field 0 to 3),
// a child's texture (field 0) or shader (field 1), or a value after the meshes (child
// kPropertyRow: user data 0, motion references 1, LOD reference 2).
struct FieldKey {
  int child = -1;
  int field = 0;
  auto operator<=>(const FieldKey&) const = default;
};

constexpr int kPropertyRow = -2;

struct Change {
  std::string name;  // for messages
  std::string bytes;
  int line = 0;
};

std::string DescriptionOf(const TOGFFile& model, int field) {
  switch (field) {
    case 0:
      return model.GetSourceFile();
    case 1:
      return model.GetBuildName();
    case 2:
      return model.GetCreateName();
    default:
      return model.GetModifName();
  }
}

std::string PropertyOf(const ROgfProperties& properties, int field) {
  switch (field) {
    case 0:
      return properties.UserData;
    case 1:
      return MotionRefsText(properties.MotionRefs);
    default:
      return properties.LodReference;
  }
}

std::string CurrentBytes(const TOGFFile& model, const ROgfProperties& properties,
                         const FieldKey& key) {
  if (key.child == kPropertyRow) return PropertyOf(properties, key.field);
  if (key.child < 0) return DescriptionOf(model, key.field);
  return key.field == 0 ? model.GetTexture(key.child) : model.GetShader(key.child);
}

void AddEdit(ModelEdits& edits, const FieldKey& key, const std::string& bytes) {
  if (key.child == kPropertyRow) {
    if (key.field == 0) edits.userData = bytes;
    if (key.field == 1)
      edits.motionRefs = MotionRefsFromText(bytes).value_or(std::vector<std::string>{});
    if (key.field == 2) edits.lodReference = bytes;
    return;
  }
  if (key.child >= 0) {
    (key.field == 0 ? edits.textures : edits.shaders).push_back({key.child, bytes});
    return;
  }
  std::optional<std::string>* fields[] = {&edits.sourceFile, &edits.buildName, &edits.createName,
                                          &edits.modifName};
  *fields[key.field] = bytes;
}

// A spreadsheet may give a cell's line breaks as LF alone: the user data keeps the breaks its
// model uses, CR LF (the game's) unless the model's own user data has bare LFs.
std::string GameLineBreaks(const std::string& cell, const std::string& current) {
  const bool bareLf =
      current.find('\n') != std::string::npos && current.find("\r\n") == std::string::npos;
  std::string out;
  for (std::size_t i = 0; i < cell.size(); ++i) {
    if (cell[i] == '\r' && i + 1 < cell.size() && cell[i + 1] == '\n') continue;
    if (cell[i] == '\n' && !bareLf) out += '\r';
    out += cell[i];
  }
  return out;
}

// The user data a cell gives: a cell that differs from the model's user data only in its line
// breaks (a spreadsheet gives them all alike, where a hand edit may have mixed them) is that
// user data, bytes and all; any other takes the game's line breaks as above.
std::string UserDataOfCell(const std::string& cell, const std::string& current) {
  const std::string currentText = Cp1251ToUtf8(current);
  const std::string crLfOnly;  // as a model whose user data has CR LF or no breaks
  if (GameLineBreaks(cell, crLfOnly) == GameLineBreaks(currentText, crLfOnly)) return currentText;
  return GameLineBreaks(cell, current);
}

class ModelImport {
 public:
  ModelImport(const std::string& path, const Columns& columns) : path_(path), columns_(columns) {}

  void Run(const std::vector<const CsvRecord*>& rows, const std::vector<int>& lines,
           cli_support::BatchReport& report) {
    const std::string where = Frame(cli_support::LineList(lines) + ": " + path_);
    if (!LoadModel(path_, model_)) return report.Failed(where, Frame("not written"));
    if (UsesProperties() && !ReadModelProperties(path_, model_, properties_)) {
      return report.Failed(where, Frame("not written"));
    }
    for (const CsvRecord* row : rows) Read(*row);
    if (failed_) return report.Failed(where, Frame("not written"));
    ModelEdits edits;
    for (const auto& [key, change] : changes_) AddEdit(edits, key, change.bytes);
    WriteEdits(report, path_, model_, edits);
  }

 private:
  bool UsesProperties() const {
    for (const auto& column : columns_.properties) {
      if (column) return true;
    }
    return false;
  }

  void Problem(int line, const std::string& text) {
    cli_support::Print(stderr, "%s: %s\n",
                       Frame(cli_support::LineList({line}) + ": " + path_).c_str(),
                       Frame(text).c_str());
    failed_ = true;
  }

  // The cell's text becomes a change when it differs from the model's string.
  void Propose(int line, const FieldKey& key, const std::string& name,
               const std::optional<std::string>& cell) {
    if (!cell) return;
    // A cell that still holds the model's string keeps it, whatever it holds. User data is
    // text of many lines, so line breaks are no control characters to refuse there; the
    // values after the meshes are checked by their own rules when they are set.
    const Cp1251Encoding encoded = key.child == kPropertyRow
                                       ? EncodeCp1251Exactly(*cell)
                                       : EncodeEnteredText(*cell, CurrentBytes(model_, properties_, key));
    if (!encoded.Complete()) return Problem(line, CannotEncodeText(name, encoded));
    const std::string& bytes = encoded.bytes;
    if (bytes == CurrentBytes(model_, properties_, key)) return;
    const auto [it, added] = changes_.try_emplace(key, Change{name, bytes, line});
    if (!added && it->second.bytes != bytes) {
      Problem(line, name + " conflicts with line " + std::to_string(it->second.line));
    }
  }

  void Read(const CsvRecord& row) {
    for (int i = 0; i < 4; ++i) {
      Propose(row.line, {-1, i}, kDescription[i], CellOf(row, columns_.description[i]));
    }
    for (int i = 0; i < 3; ++i) {
      const std::optional<std::string> given = CellOf(row, columns_.properties[i]);
      if (!given) continue;
      std::string cell = i == 0 ? UserDataOfCell(*given, properties_.UserData) : *given;
      // A list the model holds is kept as it is, empty names and all.
      if (i == 1 && cell != Cp1251ToUtf8(MotionRefsText(properties_.MotionRefs)) &&
          !MotionRefsFromText(cell)) {
        Problem(row.line, std::string(kProperties[1]) + ": an empty name between commas");
        continue;
      }
      Propose(row.line, {kPropertyRow, i}, kProperties[i], cell);
    }
    const std::string childCell = CellOf(row, columns_.child).value_or("");
    const std::optional<std::string> texture = CellOf(row, columns_.texture);
    const std::optional<std::string> shader = CellOf(row, columns_.shader);
    if (childCell.empty()) {
      if (!texture.value_or("").empty() || !shader.value_or("").empty())
        Problem(row.line, "a texture or shader needs a child");
      return;
    }
    int index = -1;
    const char* last = childCell.data() + childCell.size();
    const auto [end, error] = std::from_chars(childCell.data(), last, index);
    if (error != std::errc() || end != last || index < 0) {
      return Problem(row.line, "child: '" + childCell + "' is not a child index");
    }
    if (const auto missing = MissingChildText(index, model_.ChildCount())) {
      return Problem(row.line, *missing);
    }
    const std::string child = " of child " + childCell;
    Propose(row.line, {index, 0}, Frame(kTexture + child), texture);
    Propose(row.line, {index, 1}, Frame(kShader + child), shader);
  }

  const std::string& path_;
  const Columns& columns_;
  TOGFFile model_;
  ROgfProperties properties_;
  std::map<FieldKey, Change> changes_;
  bool failed_ = false;
};

// A row that carries nothing to apply: left empty by a spreadsheet, or a model export could
// not read (reported again, as a note).
bool NothingToApply(const CsvRecord& row, const Columns& c) {
  std::vector<std::optional<std::size_t>> values = {c.child, c.texture, c.shader};
  values.insert(values.end(), c.description.begin(), c.description.end());
  values.insert(values.end(), c.properties.begin(), c.properties.end());
  for (const std::optional<std::size_t>& column : values) {
    if (!CellOf(row, column).value_or("").empty()) return false;
  }
  return true;
}

}  // namespace

int RunImport(const std::vector<std::string>& args) {
  const ParsedArgs parsed = ParseArgs(args, {{"--dry-run", false}, {"--verbose", false}});
  if (PrintHelpIfAsked(parsed, kHelp)) return kExitOk;
  if (parsed.operands.size() != 1) throw UsageError("import takes exactly one CSV file");
  const std::string& tablePath = parsed.operands.front();

  std::string problem;
  const std::optional<cli_support::CsvImport> input = cli_support::ReadCsvImport(
      tablePath,
      // A table of the values after the meshes alone is as good as one of the strings.
      {kPath, kChild, kTexture, kShader, kDescription[0], kDescription[1], kDescription[2],
       kDescription[3], kProperties[0], kProperties[1], kProperties[2]},
      problem, [](std::string_view bytes) { return Cp1251ToUtf8(bytes); });
  if (!input) {
    cli_support::Print(stderr, "%s\n", Frame(problem).c_str());
    return kExitFailed;
  }
  const cli_support::CsvTable& table = input->table;
  const auto& found = input->columns;
  Columns columns;
  columns.path = found[0];
  columns.child = found[1];
  columns.texture = found[2];
  columns.shader = found[3];
  for (std::size_t i = 0; i < 4; ++i) columns.description[i] = found[4 + i];
  columns.error = cli_support::CsvColumn(table, kError);
  for (std::size_t i = 0; i < kProperties.size(); ++i) columns.properties[i] = found[8 + i];
  if ((columns.texture || columns.shader) && !columns.child) {
    cli_support::Print(
        stderr, "%s\n",
        Frame(tablePath + ": the columns 'texture' and 'shader' need the column 'child'").c_str());
    return kExitFailed;
  }

  cli_support::BatchReport report("models", parsed.Has("--dry-run"), parsed.Has("--verbose"));
  std::vector<std::pair<std::string, const CsvRecord*>> named;
  for (const CsvRecord& row : table.records) {
    const std::string path = CsvField(row, *columns.path);
    const std::string where =
        Frame(cli_support::LineList({row.line}) + (path.empty() ? "" : ": " + path));
    if (const auto wrong = cli_support::CsvFieldCountProblem(table, row)) {
      report.Failed(where, Frame(*wrong));
    } else if (!NothingToApply(row, columns)) {
      if (path.empty()) {
        report.Failed(where, Frame("no path"));
      } else {
        named.emplace_back(cli_support::PathFromTable(tablePath, path), &row);
      }
    } else if (!path.empty() && columns.error && !CsvField(row, *columns.error).empty()) {
      // A model export could not read: noted again, as there is nothing to apply.
      report.Skipped(where,
                     Frame("skipped, exported with an error: " + CsvField(row, *columns.error)));
    } else if (!path.empty()) {
      // A row whose cells are all empty still names its model, which it leaves as it is.
      named.emplace_back(cli_support::PathFromTable(tablePath, path), &row);
    }
  }
  for (const cli_support::FileRows& model : cli_support::GroupRowsByFile(named)) {
    ModelImport(model.path, columns).Run(model.rows, model.Lines(), report);
  }
  return report.Finish(Frame);
}
