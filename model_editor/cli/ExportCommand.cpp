// tavrin-cli export: every model's strings as one CSV table, for a spreadsheet.
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "Commands.h"
#include "Language.h"
#include "ModelEdits.h"
#include "ModelProperties.h"
#include "ModelTable.h"
#include "cli_support/csv.h"
#include "cli_support/import_files.h"
#include "cli_support/printed_text.h"
#include "model_editor/core/Cp1251.h"
#include "model_editor/core/Result.h"
#include "platform/file_ops.h"

namespace {

using namespace model_table;

constexpr const char* kHelp =
    "Usage: tavrin-cli export [-r DIR]... [FILE...] [--output FILE] [--absolute]\n"
    "\n"
    "Writes one CSV row per child mesh: the model's path from the table's own folder (the\n"
    "current folder when the table goes to stdout; absolute for a model outside that folder's\n"
    "tree, or with --absolute), so that 'tavrin-cli import' finds the models from wherever it\n"
    "runs; the child's index (from 0), texture and shader, and on the model's first row (child\n"
    "0) its four description strings, user data, motion references (joined by ',') and LOD\n"
    "reference, left empty on its other rows (a model without children has one row with the\n"
    "child empty). Strings are decoded from\n"
    "Windows-1251. A model that cannot be read is a row with the reader's messages in the\n"
    "'error' column; a model whose chunks after the meshes cannot be read keeps its rows, with\n"
    "the user data, motion references and LOD reference empty and the messages in 'error'.\n"
    "Either is also reported on stderr, and the exit status is 1. The text is\n"
    "UTF-8 with a byte-order mark, separated by ','. Edit the table and give it to\n"
    "'tavrin-cli import'.\n"
    "\n"
    "  --output FILE  write the table there (replaced whole) instead of to stdout\n"
    "  --absolute     write every path absolute\n"
    "  -r DIR         also every *.ogf under DIR (subfolders first, as the dump walks)\n";

// The column order here is the order AppendModelRows fills a row in: path, child, texture, shader,
// the four descriptions, the properties, then error.
std::vector<std::string> HeaderRow() {
  std::vector<std::string> header{kPath, kChild, kTexture, kShader};
  header.insert(header.end(), kDescription.begin(), kDescription.end());
  header.insert(header.end(), kProperties.begin(), kProperties.end());
  header.push_back(kError);
  return header;
}

// `error`: why the properties (then empty) could not be read, or nothing.
void AppendModelRows(std::string& table, const std::string& path, const TOGFFile& model,
                     const ROgfProperties& properties, const std::string& error) {
  // Cells 1 to 3 (child, texture, shader) are filled per child below; cell 4 onwards holds the
  // model-wide strings and the error.
  std::vector<std::string> row{path, "", "", ""};
  // This order must follow kDescription then kProperties as HeaderRow lays them out, or the values
  // land under the wrong headers.
  for (const std::string& bytes :
       {model.GetSourceFile(), model.GetBuildName(), model.GetCreateName(), model.GetModifName(),
        properties.UserData, MotionRefsText(properties.MotionRefs), properties.LodReference}) {
    row.push_back(Cp1251ToUtf8(bytes));
  }
  row.push_back(error);
  // A model without children still gets one row, with child, texture and shader empty.
  if (model.ChildCount() == 0) cli_support::AppendCsvRecord(table, row);
  for (int i = 0; i < model.ChildCount(); ++i) {
    row[1] = std::to_string(i);
    row[2] = Cp1251ToUtf8(model.GetTexture(i));
    row[3] = Cp1251ToUtf8(model.GetShader(i));
    // After the first record every cell from index 4 is cleared, the error included, so child 1
    // and later rows carry only path, child, texture and shader.
    cli_support::AppendCsvRecord(table, row);
    // The model-wide strings once, on the first row: one place to edit each.
    std::fill(row.begin() + 4, row.end(), std::string());
  }
}

void AppendFailureRow(std::string& table, const std::string& path, const std::string& log) {
  // Sized from the header so the record has as many fields as the header; every cell but the path
  // and the last one (error) stays empty.
  std::vector<std::string> row(HeaderRow().size());
  row.front() = path;
  row.back() = log;
  cli_support::AppendCsvRecord(table, row);
}

}  // namespace

int RunExport(const std::vector<std::string>& args) {
  const ParsedArgs parsed =
      ParseArgs(args, {{"-r", true, true}, {"--output", true}, {"--absolute", false}});
  if (PrintHelpIfAsked(parsed, kHelp)) return kExitOk;
  if (parsed.Has("--output") && parsed.Last("--output").empty()) {
    throw UsageError("--output needs a file name");
  }
  const std::vector<std::string> files = ModelFilesOf(parsed);
  // Empty when --output was not given; TablePaths is then handed an empty path, and the table goes
  // to stdout.
  const std::string output = parsed.Last("--output");

  int status = kExitOk;
  // The byte-order mark comes first, before the header record.
  std::string table(cli_support::kUtf8ByteOrderMark);
  cli_support::AppendCsvRecord(table, HeaderRow());
  const cli_support::TablePaths tablePaths(output, parsed.Has("--absolute"));
  // One model object, refilled by each LoadModel.
  TOGFFile model;
  for (const std::string& path : files) {
    const std::string written = tablePaths.Of(path);
    // A model that cannot be loaded gives one failure row and sets exit status 1; the remaining
    // models go on.
    if (const tavrin::Result loaded = LoadModel(path, model); !loaded) {
      status = kExitFailed;
      AppendFailureRow(table, written, Said(loaded.problems));
      continue;
    }
    // The textures are readable without the chunks after the meshes, and set reaches them so.
    ROgfProperties properties;
    std::string error;
    if (const tavrin::Result read = ReadModelProperties(path, model, properties); !read) {
      status = kExitFailed;
      error = Said(read.problems);
      // Reset so that nothing a failed read left behind reaches the row: user data, motion
      // references and LOD go out empty, with the messages in error.
      properties = ROgfProperties{};
    }
    AppendModelRows(table, written, model, properties, error);
  }

  // The table goes to stdout even when a model failed; the returned status still says so.
  if (!parsed.Has("--output")) {
    cli_support::Put(table, stdout);
    return status;
  }
  // A nonzero return is a system error code; a failed write gives status 1 whatever the models
  // gave.
  if (const int error = platform::ReplaceFileContents(output, table.data(), table.size())) {
    cli_support::Print(stderr, "%s: %s: %s\n", output.c_str(), Frame("not written").c_str(),
                       platform::SystemMessage(error).c_str());
    return kExitFailed;
  }
  return status;
}
