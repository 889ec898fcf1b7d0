// tavrin-cli set: edit one model's strings and write it back, as F5 does in the window.
#include <charconv>
#include <optional>
#include <string>

#include "Commands.h"
#include "Language.h"
#include "ModelEdits.h"
#include "cli_support/batch_report.h"

namespace {

constexpr const char* kHelp =
    "Usage: tavrin-cli set FILE [--source-file S] [--build-name S] [--create-name S]\n"
    "                           [--modif-name S] [--texture I=NAME]... [--shader I=NAME]...\n"
    "                           [--dry-run] [--verbose]\n"
    "\n"
    "Loads the model, applies the given values and writes it back in place (through a\n"
    "temporary file, so a failed write leaves the old file). I is the child's index, from 0;\n"
    "for an index given more than once the last value counts. Text is taken as UTF-8 and\n"
    "stored as Windows-1251; a character the code page lacks, a control character (U+0000 to\n"
    "U+001F) or an index the model does not have is a usage error and nothing is written. A\n"
    "model that already holds every value is not written. Prints what changed (old -> new)\n"
    "with the outcome of the write, then one summary line.\n"
    "\n"
    "  --dry-run   print what would change; nothing is written\n"
    "  --verbose   also say when the model is left unchanged\n";

ChildEdit ParseChildEdit(const std::string& option, const std::string& value) {
  const std::size_t equals = value.find('=');
  if (equals == std::string::npos || equals == 0) {
    throw UsageError(option + " wants INDEX=NAME, got '" + value + "'");
  }
  ChildEdit edit;
  const char* first = value.data();
  const char* last = value.data() + equals;
  const auto [end, error] = std::from_chars(first, last, edit.index);
  if (error != std::errc() || end != last || edit.index < 0) {
    throw UsageError(option + ": '" + value.substr(0, equals) + "' is not a child index");
  }
  edit.bytes = GameBytesFromArgument(value.substr(equals + 1), option);
  return edit;
}

std::optional<std::string> StringOption(const ParsedArgs& parsed, const char* name) {
  if (!parsed.Has(name)) return std::nullopt;
  return GameBytesFromArgument(parsed.Last(name), name);
}

void CheckIndices(const std::vector<ChildEdit>& edits, const char* option, int childCount) {
  for (const ChildEdit& edit : edits) {
    if (const auto missing = MissingChildText(edit.index, childCount)) {
      throw UsageError(std::string(option) + ": " + *missing);
    }
  }
}

}  // namespace

int RunSet(const std::vector<std::string>& args) {
  const ParsedArgs parsed =
      ParseArgs(args, {{"--source-file", true}, {"--build-name", true}, {"--create-name", true},
                       {"--modif-name", true}, {"--texture", true, true}, {"--shader", true, true},
                       {"--dry-run", false}, {"--verbose", false}});
  if (PrintHelpIfAsked(parsed, kHelp)) return kExitOk;
  if (parsed.operands.size() != 1) throw UsageError("set takes exactly one model file");
  const std::string& path = parsed.operands.front();

  ModelEdits edits;
  edits.sourceFile = StringOption(parsed, "--source-file");
  edits.buildName = StringOption(parsed, "--build-name");
  edits.createName = StringOption(parsed, "--create-name");
  edits.modifName = StringOption(parsed, "--modif-name");
  for (const std::string& value : parsed.All("--texture")) {
    edits.textures.push_back(ParseChildEdit("--texture", value));
  }
  for (const std::string& value : parsed.All("--shader")) {
    edits.shaders.push_back(ParseChildEdit("--shader", value));
  }
  if (edits.Empty()) throw UsageError("nothing to set");

  cli_support::BatchReport report("models", parsed.Has("--dry-run"), parsed.Has("--verbose"));
  TOGFFile model;
  if (!LoadModel(path, model)) {
    report.Failed(path, Frame("not written"));
    return report.Finish(Frame);
  }
  CheckIndices(edits.textures, "--texture", model.ChildCount());
  CheckIndices(edits.shaders, "--shader", model.ChildCount());
  WriteEdits(report, path, model, edits);
  return report.Finish(Frame);
}
