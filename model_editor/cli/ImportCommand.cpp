// tavrin-cli import: a table as export writes it, applied model by model as set applies.
#include <charconv>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "Commands.h"
#include "ModelEdits.h"
#include "ModelProperties.h"
#include "ModelTable.h"
#include "cli_support/csv.h"
#include "model_editor/core/Cp1251.h"

namespace {

using namespace model_table;
using cli_support::CsvField;
using cli_support::CsvRecord;

constexpr const char* kHelp =
    "Usage: tavrin-cli import FILE.csv [--dry-run]\n"
    "\n"
    "Applies a table written by 'tavrin-cli export': its rows are grouped by model, and each\n"
    "model is loaded, given the strings that differ from its own and written back in place\n"
    "as 'tavrin-cli set' writes it (relative paths are taken from the current folder). Text\n"
    "is UTF-8 and stored as Windows-1251. A model none of whose rows differs is not written.\n"
    "A model is reported with its line numbers and not written when a row holds a character\n"
    "Windows-1251 lacks, names a child the model does not have, or gives a string another\n"
    "row changes otherwise; the other models go on, and the exit status is 1. Columns are\n"
    "found by their header name; the table may be separated by ';' when its header is.\n"
    "The columns userdata, motion_refs (names joined by ',') and lod may be left out: the\n"
    "model then keeps that value; an empty cell removes it.\n"
    "\n"
    "  --dry-run   print, per model, what would change (old -> new); nothing is written\n";

enum class Outcome { Unchanged, Changed, Failed, Skipped };

struct Columns {
  std::size_t path = 0, child = 0, texture = 0, shader = 0;
  std::array<std::size_t, 4> description{};
  std::array<std::optional<std::size_t>, 3> properties{};  // absent: the values stay
  std::optional<std::size_t> error;
};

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

std::string LineList(const std::vector<int>& lines) {
  std::string text = lines.size() == 1 ? "line " : "lines ";
  for (std::size_t i = 0; i < lines.size(); ++i) {
    text += (i > 0 ? ", " : "") + std::to_string(lines[i]);
  }
  return text;
}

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

class ModelImport {
 public:
  ModelImport(const std::string& path, const Columns& columns) : path_(path), columns_(columns) {}

  Outcome Run(const std::vector<const CsvRecord*>& rows, bool dryRun) {
    std::vector<int> lines;
    for (const CsvRecord* row : rows) lines.push_back(row->line);
    const auto notWritten = [&] {
      std::fprintf(stderr, "%s: not written (%s)\n", path_.c_str(), LineList(lines).c_str());
      return Outcome::Failed;
    };
    if (!LoadModel(path_, model_)) return notWritten();
    if (UsesProperties() && !ReadModelProperties(path_, model_, properties_)) return notWritten();
    for (const CsvRecord* row : rows) Read(*row);
    if (failed_) return notWritten();
    if (changes_.empty()) return Outcome::Unchanged;

    ModelEdits edits;
    std::string described;
    for (const auto& [key, change] : changes_) {
      AddEdit(edits, key, change.bytes);
      described += (described.empty() ? "" : ", ") + change.name + " " +
                   Cp1251ToUtf8(CurrentBytes(model_, properties_, key)) + " \u2192 " +
                   Cp1251ToUtf8(change.bytes);
    }
    std::printf("%s: %s%s\n", path_.c_str(), dryRun ? "would change " : "", described.c_str());
    if (dryRun) return Outcome::Changed;
    return SaveEdits(path_, model_, edits) ? Outcome::Changed : notWritten();
  }

 private:
  bool UsesProperties() const {
    for (const auto& column : columns_.properties) {
      if (column) return true;
    }
    return false;
  }

  void Problem(int line, const std::string& text) {
    std::fprintf(stderr, "line %d: %s: %s\n", line, path_.c_str(), text.c_str());
    failed_ = true;
  }

  // The cell's text becomes a change when it differs from the model's string.
  void Propose(int line, const FieldKey& key, const std::string& name, const std::string& cell) {
    const Cp1251Encoding encoded = EncodeCp1251Exactly(cell);
    if (!encoded.Complete()) return Problem(line, CannotEncodeText(name, encoded.missing));
    const std::string& bytes = encoded.bytes;
    if (bytes == CurrentBytes(model_, properties_, key)) return;
    const auto [it, added] = changes_.try_emplace(key, Change{name, bytes, line});
    if (!added && it->second.bytes != bytes) {
      Problem(line, name + " conflicts with line " + std::to_string(it->second.line));
    }
  }

  void Read(const CsvRecord& row) {
    for (int i = 0; i < 4; ++i) {
      Propose(row.line, {-1, i}, kDescription[i], CsvField(row, columns_.description[i]));
    }
    for (int i = 0; i < 3; ++i) {
      if (!columns_.properties[i]) continue;
      std::string cell = CsvField(row, *columns_.properties[i]);
      if (i == 0) cell = GameLineBreaks(cell, properties_.UserData);
      if (i == 1 && !MotionRefsFromText(cell)) {
        Problem(row.line, std::string(kProperties[1]) + ": an empty name between commas");
        continue;
      }
      Propose(row.line, {kPropertyRow, i}, kProperties[i], cell);
    }
    const std::string childCell = CsvField(row, columns_.child);
    const std::string texture = CsvField(row, columns_.texture);
    const std::string shader = CsvField(row, columns_.shader);
    if (childCell.empty()) {
      if (!texture.empty() || !shader.empty())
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
    Propose(row.line, {index, 0}, kTexture + child, texture);
    Propose(row.line, {index, 1}, kShader + child, shader);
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
bool Skipped(const CsvRecord& row, const Columns& c) {
  std::vector<std::size_t> values = {c.child, c.texture, c.shader};
  values.insert(values.end(), c.description.begin(), c.description.end());
  for (const auto& column : c.properties) {
    if (column) values.push_back(*column);
  }
  for (std::size_t column : values) {
    if (!CsvField(row, column).empty()) return false;
  }
  const std::string path = CsvField(row, c.path);
  const std::string error = c.error ? CsvField(row, *c.error) : std::string();
  if (!path.empty() && error.empty()) return false;
  if (!path.empty()) {
    std::fprintf(stderr, "line %d: %s: skipped, exported with an error: %s\n", row.line,
                 path.c_str(), error.c_str());
  }
  return true;
}

}  // namespace

int RunImport(const std::vector<std::string>& args) {
  const ParsedArgs parsed = ParseArgs(args, {{"--dry-run", false}});
  if (PrintHelpIfAsked(parsed, kHelp)) return kExitOk;
  if (parsed.operands.size() != 1) throw UsageError("import takes exactly one CSV file");
  const std::string& tablePath = parsed.operands.front();

  std::string problem;
  const std::optional<cli_support::CsvImport> input =
      cli_support::ReadCsvImport(tablePath,
                                 {kPath, kChild, kTexture, kShader, kDescription[0],
                                  kDescription[1], kDescription[2], kDescription[3]},
                                 problem);
  if (!input) {
    std::fprintf(stderr, "%s\n", problem.c_str());
    return kExitFailed;
  }
  const cli_support::CsvTable& table = input->table;
  const std::vector<std::size_t>& found = input->columns;
  Columns columns;
  columns.path = found[0];
  columns.child = found[1];
  columns.texture = found[2];
  columns.shader = found[3];
  for (std::size_t i = 0; i < 4; ++i) columns.description[i] = found[4 + i];
  columns.error = cli_support::CsvColumn(table, kError);
  for (std::size_t i = 0; i < kProperties.size(); ++i) {
    columns.properties[i] = cli_support::CsvColumn(table, kProperties[i]);
  }

  // The rows of each model, the models in the order the table first names them.
  std::vector<std::string> order;
  std::map<std::string, std::vector<const CsvRecord*>> rowsOf;
  int counts[4] = {};
  for (const CsvRecord& row : table.records) {
    if (Skipped(row, columns)) {
      ++counts[static_cast<int>(Outcome::Skipped)];
      continue;
    }
    const std::string path = CsvField(row, columns.path);
    if (path.empty()) {
      std::fprintf(stderr, "line %d: no path\n", row.line);
      ++counts[static_cast<int>(Outcome::Failed)];
      continue;
    }
    auto& rows = rowsOf[path];
    if (rows.empty()) order.push_back(path);
    rows.push_back(&row);
  }

  const bool dryRun = parsed.Has("--dry-run");
  for (const std::string& path : order) {
    ++counts[static_cast<int>(ModelImport(path, columns).Run(rowsOf[path], dryRun))];
  }
  const int failed = counts[static_cast<int>(Outcome::Failed)];
  std::printf("%d %s, %d unchanged, %d failed\n", counts[static_cast<int>(Outcome::Changed)],
              dryRun ? "would change" : "changed", counts[static_cast<int>(Outcome::Unchanged)],
              failed);
  return failed > 0 ? kExitFailed : kExitOk;
}
