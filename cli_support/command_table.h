#pragma once
// The top level of a command-line tool: the first argument names a subcommand, which gets the
// rest; a UsageError from it becomes a hint to its --help and exit status kExitUsage.
#include <span>
#include <string>
#include <vector>

#include "cli_support/parsed_args.h"

namespace cli_support {

struct Command {
  const char* name;
  int (*run)(const std::vector<std::string>&);
};

// What a tool adds to the shared command line; nothing by default.
struct CommandLineHooks {
  // Takes the tool's own options that come before the command (may throw UsageError).
  void (*takeGlobalOptions)(std::vector<std::string>& arguments) = nullptr;
  // The tool's frame texts (usage errors and the hint to --help) in the language of the run;
  // when set, an unknown command gets that hint instead of the (English) usage text.
  std::string (*frame)(const std::string& text) = nullptr;
};

// `program` is the tool's name in messages; `usage` is printed for --help (stdout) and for a
// missing or unknown command (stderr); --version prints "<program> <version>" (stdout), the
// version of the packages and of the windows' --version. Returns the exit status; a failed
// write to stdout makes it kExitFailed (FinishStandardOutput).
int RunCommandLine(int argc, char** argv, const char* program, const char* usage,
                   std::span<const Command> commands, const CommandLineHooks& hooks = {});

}  // namespace cli_support
