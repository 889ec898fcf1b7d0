// tavrin-cli check: what in the models stops the game or makes it play wrong.
#include <map>
#include <memory>

#include "Commands.h"
#include "Language.h"
#include "cli_support/check_report.h"
#include "cli_support/printed_text.h"
#include "model_editor/core/ChunkedFile.h"
#include "model_editor/core/ModelCheck.h"
#include "platform/path_kind.h"

namespace {

// Only the text shown for help: the codes the report accepts come from tavrin::ModelCheckCodes,
// which is handed to it below.
constexpr const char* kHelp =
    "Usage: tavrin-cli check [-r DIR]... [FILE...] [--base GAMEDATA] [--codes CODE,...]\n"
    "                        [--json] [--output TABLE.csv]\n"
    "\n"
    "Checks each model (FILE, and every *.ogf under each DIR) against the rules the game's\n"
    "engine applies when it loads and spawns it, and prints one line per problem:\n"
    "\"path: code (severity): message\", then how many of each severity were found.\n"
    "  crash          the game stops (the engine's own message ends the line)\n"
    "  wrong in game  the game goes on but shows or plays it wrong\n"
    "  note           worth a look\n"
    "\n"
    "The files a model names (textures, its LOD model, motions, included settings) are looked\n"
    "for as the game looks for them: letter case ignored, in the model's own gamedata folder\n"
    "first (the folder holding its 'meshes'), then in GAMEDATA. The base game must be unpacked:\n"
    "its packed archives are not read. With neither folder, those files are not looked for.\n"
    "Only the small chunks of each model are read, never its geometry.\n"
    "\n"
    "  --base GAMEDATA  the unpacked base game's gamedata folder\n"
    "  --codes LIST     only these checks (comma-separated codes; see the manual page)\n"
    "  --json           one JSON array of {\"path\", \"code\", \"severity\", \"message\"}\n"
    "  --output FILE    also write the problems as a CSV table\n"
    "Exit status 1 when a problem would stop the game, 0 otherwise, 2 for a wrong command line.\n"
    "\n"
    "Codes: model-unreadable, header-version, name-too-long, texture-missing, bump-missing,\n"
    "lod-missing, motion-missing, bones-too-many, bone-parent-missing, bone-roots,\n"
    "bone-name-case, userdata-section, userdata-include, userdata-duplicate, userdata-parent.\n";

}  // namespace

int RunCheck(const std::vector<std::string>& args) {
  // Only -r and --base are read in this function; --codes, --json and --output stay in the parsed
  // arguments, which the report receives whole.
  const ParsedArgs parsed = ParseArgs(args, {{"-r", true, true},
                                             {"--base", true},
                                             {"--codes", true, true},
                                             {"--json", false},
                                             {"--output", true}});
  // Help is printed before --base is tested, so it shows even when the folder given is wrong.
  if (PrintHelpIfAsked(parsed, kHelp)) return kExitOk;
  const std::string base = parsed.Last("--base");
  // Without --base the name stays empty and no base root is added to any tree; a --base that is
  // not a folder is a usage error (exit status 2).
  if (parsed.Has("--base") && !platform::IsFolder(base)) {
    throw UsageError("'" + base + "' is not a folder");
  }
  cli_support::CheckReport report(parsed, tavrin::ModelCheckCodes(), RunLanguage());
  // Throws UsageError before any model is read when a -r value is not a folder or when nothing was
  // named.
  const std::vector<std::string> files = ModelFilesOf(parsed);

  // One tree per gamedata folder met, each searched before the base.
  std::map<std::string, std::unique_ptr<platform::GameTree>> trees;
  // One buffer for every model, handed to each CheckModelFile call in turn.
  TChunkedFile buffer;
  for (const std::string& path : files) {
    const std::string gamedata = tavrin::GamedataOfModel(path);
    // operator[] inserts an empty pointer for a gamedata folder met for the first time, so models
    // sharing a folder share one tree: two models under the same gamedata build it only once.
    std::unique_ptr<platform::GameTree>& tree = trees[gamedata];
    if (!tree) {
      std::vector<std::string> roots;
      // Roots go in search order: the model's own gamedata, then the base; with neither, the tree
      // has no roots and the files the model names are not looked for.
      if (!gamedata.empty()) roots.push_back(gamedata);
      if (!base.empty()) roots.push_back(base);
      tree = std::make_unique<platform::GameTree>(roots, tavrin::GameNameKey);
    }
    // Counted before its problems are added, so a model with none still counts.
    report.Count();
    report.Add(path, tavrin::CheckModelFile(path, buffer, *tree));
  }
  return report.Finish();
}
