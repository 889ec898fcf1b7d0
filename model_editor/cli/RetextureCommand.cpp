// tavrin-cli retexture: one texture name replaced by another in every model of a tree.
#include <cstdio>
#include <string>

#include "Commands.h"
#include "Language.h"
#include "ModelEdits.h"
#include "cli_support/batch_report.h"
#include "model_editor/core/OGFFile.h"
#include "model_editor/core/OGFFolderWalk.h"
#include "model_editor/core/TextureDump.h"
#include "platform/path_kind.h"
#include "platform/paths.h"

namespace {

constexpr const char* kHelp =
    "Usage: tavrin-cli retexture DIR --from OLD --to NEW [--dry-run] [--verbose]\n"
    "\n"
    "In every *.ogf model under DIR (walked as the dump walks), each child texture equal to\n"
    "OLD, ignoring case (Windows-1251 letters included) and '/' against '\\', becomes NEW.\n"
    "OLD and NEW are UTF-8 and are stored as Windows-1251; a NEW with a space at either end\n"
    "is a usage error. One line per changed model on stdout, with its changes and the outcome\n"
    "of the write, then one summary line; models that cannot be read or written are reported\n"
    "on stderr and give exit status 1. A DIR that is not a folder is a usage error (exit\n"
    "status 2).\n"
    "\n"
    "  --dry-run   print what would change in each model; nothing is written\n"
    "  --verbose   also list the models that are left unchanged\n";

}  // namespace

int RunRetexture(const std::vector<std::string>& args) {
  const ParsedArgs parsed = ParseArgs(
      args, {{"--from", true}, {"--to", true}, {"--dry-run", false}, {"--verbose", false}});
  if (PrintHelpIfAsked(parsed, kHelp)) return kExitOk;
  if (parsed.operands.size() != 1) throw UsageError("retexture takes exactly one folder");
  if (!parsed.Has("--from") || !parsed.Has("--to")) throw UsageError("--from and --to are required");
  const std::string from = WithBackslashes(GameBytesToFind(parsed.Last("--from"), "--from"));
  const std::string to = GameNameFromArgument(parsed.Last("--to"), "--to");
  // Emptiness is tested after the conversion, on the bytes that are searched for.
  if (from.empty()) throw UsageError("--from needs a texture name");
  const std::string& folder = parsed.operands.front();

  // The folder is tested before the walk, so a wrong DIR is a usage error and not an empty batch.
  if (!platform::IsFolder(folder)) {
    throw UsageError("'" + folder + "' is not a folder");
  }

  std::vector<std::string> models;
  // Every path is gathered before the first model is written.
  FindOGFFiles(folder, [&models](const std::string& path) {
    models.push_back(path);
    return true;
  });

  cli_support::BatchReport report("models", parsed.Has("--dry-run"), parsed.Has("--verbose"));
  TOGFFile model;
  for (const std::string& path : models) {
    // Once interrupted, the models that are left are not touched, and Finish still prints the
    // summary.
    if (report.Interrupted()) break;
    report.PutBackOldBytes(path, Frame);
    ReadForEdit read;
    if (!LoadModel(path, model, read)) {
      report.Failed(path, Frame("not written"));
      continue;
    }
    ModelEdits edits;
    for (int i = 0; i < model.ChildCount(); ++i) {
      const std::string texture = model.GetTexture(i);
      // A child already named exactly `to` is skipped, so it makes no edit. For example, with
      // --from act/Body, the texture "ACT\body" matches "act\Body" when case is ignored, and the
      // child gets `to`.
      if (texture == to || CompareNamesIgnoringCase(WithBackslashes(texture), from) != 0) {
        continue;
      }
      edits.textures.push_back({i, to});
    }
    // A model with no matching child reaches WriteEdits as well, with empty edits.
    WriteEdits(report, path, model, edits, read);
  }
  return report.Finish(Frame);
}
