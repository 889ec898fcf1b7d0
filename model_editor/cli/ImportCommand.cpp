// tavrin-cli import: a table as export writes it, applied model by model as set applies.
#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "Commands.h"
#include "Language.h"
#include "ModelEdits.h"
#include "ModelImportPlan.h"
#include "ModelProperties.h"
#include "ModelTable.h"
#include "cli_support/batch_report.h"
#include "cli_support/csv.h"
#include "cli_support/import_files.h"
#include "cli_support/printed_text.h"
#include "model_editor/core/Cp1251.h"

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
    "them; a header that names a column twice is refused. Text is UTF-8 and stored as\n"
    "Windows-1251; a table without any UTF-8 character is read as Windows-1251, as a Russian\n"
    "spreadsheet saves \"CSV\", and one that is UTF-8 but for some bytes is refused whole,\n"
    "with the line of the first. In userdata, motion_refs (names joined by ',') and lod an\n"
    "empty cell removes the value; on a row exported with an error they could not be read,\n"
    "and stay as they are. A model none of whose rows differs is not written. Each model\n"
    "written is printed with its changes and the outcome of the write, then one summary line.\n"
    "\n"
    "The model-wide strings (the description, userdata, motion_refs, lod) are read from the\n"
    "model's first row, the one of child 0, where export writes them; its other rows leave\n"
    "them empty. Where another row holds one too, as tables that repeat them on every row do,\n"
    "all the model's rows must give the same value. Rows that give one string differently are\n"
    "a conflict, and the model is not written: a table imported twice changes nothing the\n"
    "second time.\n"
    "\n"
    "A model is reported with its row numbers (as a spreadsheet numbers them) and not written\n"
    "when a row holds a character Windows-1251 lacks or a control character in a changed\n"
    "string, a blank at either end of a texture, shader, motion reference or LOD reference,\n"
    "names a child the model does not have, or gives a string another row gives otherwise\n"
    "(rows naming one model by different spellings, or through a link, are rows of that\n"
    "model); a row with more or fewer fields than the header is refused. The other models go\n"
    "on, and the exit status is 1. The table may be separated by ';' when its header is; a\n"
    "spreadsheet's own file (.xlsx, .ods) is refused: save it as CSV.\n"
    "\n"
    "  --dry-run   print, per model, what would change (old -> new); nothing is written\n"
    "  --verbose   also list the models that are left unchanged\n";

// field indexes the four description strings in kDescription's order; any value past 2 gives the
// modif name.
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

// Motion references come back joined as export writes them, so they compare with the cell text;
// any field past 1 gives the LOD reference.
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
  // FieldKey's child picks the kind: the property row, the description row, or otherwise a child
  // index, whose field 0 is the texture and any other the shader.
  if (key.child == kPropertyRow) return PropertyOf(properties, key.field);
  if (key.child == kDescriptionRow) return DescriptionOf(model, key.field);
  return key.field == 0 ? model.GetTexture(key.child) : model.GetShader(key.child);
}

// The inverse of CurrentBytes: each planned change goes to the ModelEdits member that CurrentBytes
// reads it from.
void AddEdit(ModelEdits& edits, const FieldKey& key, const std::string& bytes) {
  if (key.child == kPropertyRow) {
    if (key.field == 0) edits.userData = bytes;
    // Text that MotionRefsFromText cannot split gives an empty list.
    if (key.field == 1)
      edits.motionRefs = MotionRefsFromText(bytes).value_or(std::vector<std::string>{});
    if (key.field == 2) edits.lodReference = bytes;
    return;
  }
  // A child index is non-negative; what is left is the description row, whose field picks one of
  // the four members in the same order as DescriptionOf.
  if (key.child >= 0) {
    (key.field == 0 ? edits.textures : edits.shaders).push_back({key.child, bytes});
    return;
  }
  std::optional<std::string>* fields[] = {&edits.sourceFile, &edits.buildName, &edits.createName,
                                          &edits.modifName};
  *fields[key.field] = bytes;
}

// Whether a row gives values after the meshes: a row exported with an error could not read
// them, and its empty cells say nothing about them.
bool UsesProperties(const ModelTableColumns& columns, const std::vector<const CsvRecord*>& rows) {
  // True only when the header has a property column and at least one row came from a model export
  // could read; a table of path, child and texture alone gives false, and the chunks after the
  // meshes are then not read.
  const bool columnsThere = std::any_of(columns.properties.begin(), columns.properties.end(),
                                        [](const auto& column) { return column.has_value(); });
  return columnsThere && std::any_of(rows.begin(), rows.end(), [&](const CsvRecord* row) {
           return !ExportedWithError(*row, columns);
         });
}

// One model: loaded, given what its rows ask, written back.
void ImportModel(const std::string& path, const std::vector<const CsvRecord*>& rows,
                 const std::vector<int>& rowNumbers, const ModelTableColumns& columns,
                 cli_support::BatchReport& report) {
  // Every report line for this model names all of its rows.
  const std::string where = Frame(cli_support::RowList(rowNumbers) + ": " + path);
  report.PutBackOldBytes(path, Frame);
  TOGFFile model;
  ROgfProperties properties;
  ReadForEdit read;
  // Returning the void report call ends the model; nothing has been written.
  if (!LoadModel(path, model, read)) return report.Failed(where, Frame("not written"));
  // The properties stay empty when not read, which only matters when no row or column asks for
  // them.
  if (UsesProperties(columns, rows) && !ReadModelProperties(path, model, properties)) {
    return report.Failed(where, Frame("not written"));
  }
  // The plan gets the model's current bytes through the callback, field by field, to compare the
  // cells with.
  const ModelImportPlan plan =
      PlanModelImport(rows, columns, model.ChildCount(), [&](const FieldKey& key) {
        return CurrentBytes(model, properties, key);
      });
  // Each problem is printed under its own row, then the model fails once with every row listed.
  for (const RowProblem& problem : plan.problems) {
    cli_support::Print(stderr, "%s: %s\n",
                 Frame(cli_support::RowList({problem.row}) + ": " + path).c_str(),
                 problem.text.c_str());
  }
  if (!plan.problems.empty()) return report.Failed(where, Frame("not written"));
  ModelEdits edits;
  // Only the keys the plan lists as changes reach the edits.
  for (const auto& [key, change] : plan.changes) AddEdit(edits, key, change.bytes);
  // The report goes along, built with the --dry-run and --verbose choices.
  WriteEdits(report, path, model, edits, read);
}

// A row that carries nothing to apply: left empty by a spreadsheet, or a model export could
// not read (reported again, as a note).
bool NothingToApply(const CsvRecord& row, const ModelTableColumns& c) {
  // The path and error columns are left out, so a row holding only a path, or only an export
  // error, carries nothing; an absent column counts as empty.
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
  // found holds one optional column index per name, in this list's order: 0 path, 1 to 3 child,
  // texture and shader, 4 to 7 the descriptions, 8 to 10 the properties; the last argument decodes
  // a table read as Windows-1251.
  const std::optional<cli_support::CsvImport> input = cli_support::ReadCsvImport(
      tablePath,
      // A table of the values after the meshes alone is as good as one of the strings.
      {kPath, kChild, kTexture, kShader, kDescription[0], kDescription[1], kDescription[2],
       kDescription[3], kProperties[0], kProperties[1], kProperties[2]},
      problem, [](std::string_view bytes) { return Cp1251ToUtf8(bytes); });
  // problem is filled by the reader; a table it refuses stops the import with status 1 before any
  // model is touched.
  if (!input) {
    cli_support::Print(stderr, "%s\n", Frame(problem).c_str());
    return kExitFailed;
  }
  const cli_support::CsvTable& table = input->table;
  const auto& found = input->columns;
  ModelTableColumns columns;
  columns.path = found[0];
  columns.child = found[1];
  columns.texture = found[2];
  columns.shader = found[3];
  for (std::size_t i = 0; i < 4; ++i) columns.description[i] = found[4 + i];
  // error is not among the names asked for, so it is looked up on its own; it only marks rows that
  // export could not read.
  columns.error = cli_support::CsvColumn(table, kError);
  for (std::size_t i = 0; i < kProperties.size(); ++i) columns.properties[i] = found[8 + i];
  // A texture or shader cell without a child index names no mesh to change.
  if ((columns.texture || columns.shader) && !columns.child) {
    cli_support::Print(
        stderr, "%s\n",
        Frame(tablePath + ": the columns 'texture' and 'shader' need the column 'child'").c_str());
    return kExitFailed;
  }

  cli_support::BatchReport report("models", parsed.Has("--dry-run"), parsed.Has("--verbose"));
  std::vector<std::pair<std::string, const CsvRecord*>> named;
  // Each row is sorted: a wrong field count fails; a row with values needs a path; an empty row of
  // an exported failure is noted as skipped; any other empty row with a path still names its
  // model, and one with neither is dropped.
  for (const CsvRecord& row : table.records) {
    const std::string path = CsvField(row, *columns.path);
    const std::string where =
        Frame(cli_support::RowList({row.row}) + (path.empty() ? "" : ": " + path));
    if (const auto wrong = cli_support::CsvFieldCountProblem(table, row)) {
      report.Failed(where, Frame(*wrong));
    } else if (!NothingToApply(row, columns)) {
      if (path.empty()) {
        report.Failed(where, Frame("no path"));
      } else {
        // Relative paths are taken from the table's folder, as export wrote them.
        named.emplace_back(cli_support::PathFromTable(tablePath, path), &row);
      }
    } else if (!path.empty() && ExportedWithError(row, columns)) {
      // A model export could not read: noted again, as there is nothing to apply.
      report.Skipped(where,
                     Frame("skipped, exported with an error: " + CsvField(row, *columns.error)));
    } else if (!path.empty()) {
      // A row whose cells are all empty still names its model, which it leaves as it is.
      named.emplace_back(cli_support::PathFromTable(tablePath, path), &row);
    }
  }
  // Rows are grouped per model file before any is loaded, so each model is read and written once;
  // an interrupted run stops before the next model.
  for (const cli_support::FileRows& model : cli_support::GroupRowsByFile(named)) {
    if (report.Interrupted()) break;
    ImportModel(model.path, model.rows, model.RowNumbers(), columns, report);
  }
  // The summary line and the exit status come from the report.
  return report.Finish(Frame);
}
