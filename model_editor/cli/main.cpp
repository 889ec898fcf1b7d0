// tavrin-cli: the model editor's file operations for many files at once, from a shell.
#include <string>
#include <vector>

#include "Commands.h"
#include "Language.h"
#include "cli_support/command_table.h"

namespace {

// This is the usage text handed to RunCommandLine, together with the program name and the command
// table.
constexpr const char* kUsage =
    "Usage: tavrin-cli [--lang ru|en] COMMAND [ARGS]\n"
    "\n"
    "Commands:\n"
    "  show [--json] [-r DIR] FILE...   the description strings and each child's texture and shader\n"
    "  set FILE [OPTIONS]               change strings, textures, shaders, user data, motion\n"
    "                                   references and LOD reference of one model\n"
    "  set -r DIR --replace-motion-ref OLD=NEW [--dry-run]\n"
    "                                   change a motion reference in every model under DIR\n"
    "  dump DIR [OPTIONS]               write the sorted texture list \"TexturesDump.txt\"\n"
    "  retexture DIR --from OLD --to NEW\n"
    "                                   rename a texture in every model under DIR\n"
    "  export [-r DIR] FILE... [--output FILE] [--absolute]\n"
    "                                   one CSV row per child mesh, for a spreadsheet\n"
    "  import FILE.csv                  apply such a table, model by model\n"
    "  missing-textures GAMEDATA [--textures DIR] [--json]\n"
    "                                   textures the models use that have no .dds file\n"
    "  render MODEL --output FILE.png [OPTIONS]\n"
    "  render -r DIR --output-dir THUMBS [OPTIONS]\n"
    "                                   pictures of models, with their textures, as PNG\n"
    "  check [-r DIR] FILE... [--base GAMEDATA] [--codes LIST] [--json] [--output FILE]\n"
    "                                   what in the models stops the game or plays wrong\n"
    "\n"
    "--lang ru (the default) says everything in Russian, the model's messages in the window's\n"
    "own words; --lang en says all of it in English. It goes before the command.\n"
    "\n"
    "set, retexture and import take --dry-run and --verbose, print one line per model\n"
    "written or failed and one summary line. 'tavrin-cli COMMAND --help' describes a command.\n"
    "Exit status: 0 all went well, 1 some file failed (or stdout could not be written),\n"
    "2 the command line is wrong. --version prints the version.\n"
    "On Windows, * and ? in file names are expanded (tavrin-cli show *.ogf); a quoted name is\n"
    "taken as it is.\n";

// Each entry pairs a command word with the function that runs it. The runners shown here take the
// remaining arguments as a vector of strings and return the exit status.
constexpr cli_support::Command kCommands[] = {
    {"show", RunShow}, {"set", RunSet}, {"dump", RunDump}, {"retexture", RunRetexture},
    {"export", RunExport}, {"import", RunImport}, {"missing-textures", RunMissingTextures},
    {"render", RunRender}, {"check", RunCheck}};

}  // namespace

int main(int argc, char** argv) {
  cli_support::CommandLineHooks hooks;
  // TakeLanguageOption handles the global options, which the usage places before the command word.
  hooks.takeGlobalOptions = TakeLanguageOption;
  // The shared runner passes its own messages through the same Frame that the commands apply to
  // theirs.
  hooks.frame = Frame;
  // The value returned becomes the process exit status: 0 for success, 1 when a file failed, 2
  // when the command line is wrong, as the usage states.
  return cli_support::RunCommandLine(argc, argv, "tavrin-cli", kUsage, kCommands, hooks);
}
