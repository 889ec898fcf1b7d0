// tavrin-cli set: edit one model's strings and write it back, as F5 does in the window.
#include <charconv>
#include <optional>
#include <string>

#include "Commands.h"
#include "ModelEdits.h"

namespace {

constexpr const char* kHelp =
    "Usage: tavrin-cli set FILE [--source-file S] [--build-name S] [--create-name S]\n"
    "                           [--modif-name S] [--texture I=NAME]... [--shader I=NAME]...\n"
    "\n"
    "Loads the model, applies the given values and writes it back in place (through a\n"
    "temporary file, so a failed write leaves the old file). I is the child's index, from 0.\n"
    "Text is taken as UTF-8 and stored as Windows-1251; a character the code page lacks, a\n"
    "control character (U+0000 to U+001F) or an index the model does not have is a usage\n"
    "error and nothing is written.\n";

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
                       {"--modif-name", true}, {"--texture", true}, {"--shader", true}});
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

  TOGFFile model;
  if (!LoadModel(path, model)) return kExitFailed;
  CheckIndices(edits.textures, "--texture", model.ChildCount());
  CheckIndices(edits.shaders, "--shader", model.ChildCount());
  return SaveEdits(path, model, edits) ? kExitOk : kExitFailed;
}
