// kelbrin-cli: the sound attribute tweaker's file operations for many files at once.
#include <string>
#include <vector>

#include "cli_support/command_table.h"
#include "commands.h"

namespace {

using namespace kelbrin::cli;

// The usage text handed to RunCommandLine; its command list mirrors kCommands, so adding or
// renaming a command means changing both.
constexpr const char* kUsage =
    "Usage: kelbrin-cli COMMAND [ARGS]\n"
    "\n"
    "Commands:\n"
    "  show [--json] [-r DIR] FILE...   sound type, volume, distances and Ogg/Vorbis facts\n"
    "  set FILE... [OPTIONS]            change the attribute record, fixing the checksum\n"
    "  check [-r DIR] FILE...           list wrong checksums, missing records, refused files\n"
    "  fix [-r DIR] FILE...             correct checksums, insert missing records\n"
    "  copy SRC DST...                  give every DST the attributes of SRC\n"
    "  export [-r DIR] FILE... [--output FILE] [--absolute]\n"
    "                                   one CSV row per sound, for a spreadsheet\n"
    "  import FILE.csv                  apply such a table, row by row\n"
    "\n"
    "set, fix, copy and import take --backup[=new], --dry-run and --verbose, print one line\n"
    "per file written or failed and one summary line. 'kelbrin-cli COMMAND --help' describes\n"
    "a command. Numbers are read and printed with '.'. Exit status: 0 all went well, 1 some\n"
    "file failed (or stdout could not be written), 2 the command line is wrong. --version\n"
    "prints the version.\n"
    "On Windows, * and ? in file names are expanded (kelbrin-cli show *.ogg); a quoted name is\n"
    "taken as it is.\n";

// Each command name is paired with its handler, which takes the remaining arguments as strings and
// returns the exit status.
constexpr cli_support::Command kCommands[] = {
    {"show", RunShow}, {"set", RunSet}, {"check", RunCheck}, {"fix", RunFix}, {"copy", RunCopy},
    {"export", RunExport}, {"import", RunImport}};

}  // namespace

// main only hands over argv, the program name, the usage text and the command table; the int that
// RunCommandLine returns becomes the process exit status.
int main(int argc, char** argv) {
  return cli_support::RunCommandLine(argc, argv, "kelbrin-cli", kUsage, kCommands);
}
