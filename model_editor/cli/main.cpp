// tavrin-cli: the model editor's file operations for many files at once, from a shell.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "Commands.h"

namespace {

constexpr const char* kUsage =
    "Usage: tavrin-cli COMMAND [ARGS]\n"
    "\n"
    "Commands:\n"
    "  show [--json] [-r DIR] FILE...   the description strings and each child's texture and shader\n"
    "  set FILE [OPTIONS]               change strings, textures and shaders of one model\n"
    "  dump DIR [OPTIONS]               write the sorted texture list \"TexturesDump.txt\"\n"
    "  retexture DIR --from OLD --to NEW [--dry-run]\n"
    "                                   rename a texture in every model under DIR\n"
    "\n"
    "'tavrin-cli COMMAND --help' describes a command. Exit status: 0 all went well,\n"
    "1 some file failed, 2 the command line is wrong.\n";

struct Command {
  const char* name;
  int (*run)(const std::vector<std::string>&);
};

constexpr Command kCommands[] = {
    {"show", RunShow}, {"set", RunSet}, {"dump", RunDump}, {"retexture", RunRetexture}};

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fputs(kUsage, stderr);
    return kExitUsage;
  }
  const std::string name = argv[1];
  if (name == "--help" || name == "-h" || name == "help") {
    std::fputs(kUsage, stdout);
    return kExitOk;
  }
  for (const Command& command : kCommands) {
    if (name != command.name) continue;
    try {
      return command.run(std::vector<std::string>(argv + 2, argv + argc));
    } catch (const UsageError& error) {
      std::fprintf(stderr, "tavrin-cli %s: %s\nTry 'tavrin-cli %s --help'.\n", command.name,
                   error.what(), command.name);
      return kExitUsage;
    }
  }
  std::fprintf(stderr, "tavrin-cli: unknown command '%s'\n\n%s", name.c_str(), kUsage);
  return kExitUsage;
}
