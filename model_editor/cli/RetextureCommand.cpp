// tavrin-cli retexture: one texture name replaced by another in every model of a tree.
#include <cstdio>
#include <filesystem>
#include <string>

#include "Commands.h"
#include "model_editor/core/LogMessage.h"
#include "model_editor/core/OGFFile.h"
#include "model_editor/core/OGFFolderWalk.h"
#include "model_editor/core/TextureDump.h"
#include "platform/paths.h"

namespace {

constexpr const char* kHelp =
    "Usage: tavrin-cli retexture DIR --from OLD --to NEW [--dry-run]\n"
    "\n"
    "In every *.ogf model under DIR (walked as the dump walks), each child texture equal to\n"
    "OLD, ignoring case (Windows-1251 letters included), becomes NEW. OLD and NEW are UTF-8\n"
    "and are stored as Windows-1251. One line per changed model on stdout; models that cannot\n"
    "be read or written are reported on stderr and give exit status 1.\n"
    "\n"
    "  --dry-run   only list the models that would change; nothing is written\n";

}  // namespace

int RunRetexture(const std::vector<std::string>& args) {
  const ParsedArgs parsed =
      ParseArgs(args, {{"--from", true}, {"--to", true}, {"--dry-run", false}});
  if (PrintHelpIfAsked(parsed, kHelp)) return kExitOk;
  if (parsed.operands.size() != 1) throw UsageError("retexture takes exactly one folder");
  if (!parsed.Has("--from") || !parsed.Has("--to")) throw UsageError("--from and --to are required");
  const std::string from = GameBytesToFind(parsed.Last("--from"), "--from");
  const std::string to = GameBytesFromArgument(parsed.Last("--to"), "--to");
  if (from.empty()) throw UsageError("--from needs a texture name");
  const bool dryRun = parsed.Has("--dry-run");
  const std::string& folder = parsed.operands.front();

  std::error_code ec;
  if (!std::filesystem::is_directory(platform::PathFromUtf8(folder), ec)) {
    std::fprintf(stderr, "%s: not a folder\n", folder.c_str());
    return kExitFailed;
  }

  std::vector<std::string> models;
  FindOGFFiles(folder, [&models](const std::string& path) {
    models.push_back(path);
    return true;
  });

  int status = kExitOk;
  TOGFFile model;
  for (const std::string& path : models) {
    ClearLog();
    model.LoadFromFile(path);
    if (HasLog()) {
      status = kExitFailed;
      std::fprintf(stderr, "%s: Ошибка чтения!\n", path.c_str());
      PrintLog(GetLog());
      continue;
    }
    int changed = 0;
    for (int i = 0; i < model.ChildCount(); ++i) {
      const std::string texture = model.GetTexture(i);
      if (texture == to || CompareNamesIgnoringCase(texture, from) != 0) continue;
      model.SetTexture(i, to);
      ++changed;
    }
    if (changed == 0) continue;
    if (!dryRun) {
      ClearLog();
      model.SaveToFile(path);
      if (HasLog()) {
        status = kExitFailed;
        std::fprintf(stderr, "%s: Ошибка записи!\n", path.c_str());
        PrintLog(GetLog());
        continue;
      }
    }
    std::printf("%s: %s %d %s\n", path.c_str(), dryRun ? "would change" : "changed", changed,
                changed == 1 ? "texture" : "textures");
  }
  return status;
}
