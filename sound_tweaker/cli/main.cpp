// kelbrin-cli: the sound attribute tweaker's file operations for many files at once.
#include <cstdio>
#include <string>
#include <vector>

#include "commands.h"

namespace {

using namespace kelbrin::cli;

constexpr const char* kUsage =
    "Usage: kelbrin-cli COMMAND [ARGS]\n"
    "\n"
    "Commands:\n"
    "  show [--json] [-r DIR] FILE...   sound type, volume, distances and Ogg/Vorbis facts\n"
    "  set FILE... [OPTIONS]            change the attribute record, fixing the checksum\n"
    "  check [-r DIR] FILE...           list wrong checksums, missing records, refused files\n"
    "  fix [--backup] [-r DIR] FILE...  correct checksums, insert missing records\n"
    "  copy SRC DST... [--backup]       give every DST the attributes of SRC\n"
    "\n"
    "'kelbrin-cli COMMAND --help' describes a command. Numbers are read and printed with '.'.\n"
    "Exit status: 0 all went well, 1 some file failed, 2 the command line is wrong.\n";

struct Command {
  const char* name;
  int (*run)(const std::vector<std::string>&);
};

constexpr Command kCommands[] = {{"show", RunShow},
                                 {"set", RunSet},
                                 {"check", RunCheck},
                                 {"fix", RunFix},
                                 {"copy", RunCopy}};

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
      std::fprintf(stderr, "kelbrin-cli %s: %s\nTry 'kelbrin-cli %s --help'.\n", command.name,
                   error.what(), command.name);
      return kExitUsage;
    }
  }
  std::fprintf(stderr, "kelbrin-cli: unknown command '%s'\n\n%s", name.c_str(), kUsage);
  return kExitUsage;
}
