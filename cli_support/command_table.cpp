/*
 * Runs a tool's command line: RunCommandLine sets up standard output, RunCommand picks the
 * subcommand and runs it, and the resulting status passes through FinishStandardOutput once
 * everything has been printed. Hooks let a tool take options placed before the command and put the
 * frame texts into its own language.
 */
#include "cli_support/command_table.h"

#include <cstdio>

#include "cli_support/printed_text.h"
#include "cli_support/standard_output.h"
#include "platform/command_line.h"

namespace cli_support {

namespace {

// Without a frame hook the text is used as it is.
std::string Said(const CommandLineHooks& hooks, const std::string& text) {
  return hooks.frame ? hooks.frame(text) : text;
}

int RunCommand(std::vector<std::string> arguments, const char* program, const char* usage,
               std::span<const Command> commands, const CommandLineHooks& hooks) {
  // Global options are taken first and may remove themselves from `arguments`, so the command name
  // is read from whatever they leave. Their usage errors are prefixed with the program name only
  // and are not passed through the frame.
  if (hooks.takeGlobalOptions) {
    try {
      hooks.takeGlobalOptions(arguments);
    } catch (const UsageError& error) {
      cli_support::Print(stderr, "%s: %s\n", program, error.what());
      return kExitUsage;
    }
  }
  if (arguments.empty()) {
    cli_support::Put(usage, stderr);
    return kExitUsage;
  }
  const std::string& name = arguments[0];
  // The help forms and --version are recognized only in the command's place, and before the table
  // is searched, so a command with one of these names is never run.
  if (name == "--help" || name == "-h" || name == "help") {
    cli_support::Put(usage, stdout);
    return kExitOk;
  }
  if (name == "--version") {
    cli_support::Print(stdout, "%s %s\n", program, MODTOOLS_VERSION);
    return kExitOk;
  }
  for (const Command& command : commands) {
    if (name != command.name) continue;
    try {
      // The command gets the arguments after its name. Only a UsageError is caught; any other
      // exception leaves this function.
      return command.run(std::vector<std::string>(arguments.begin() + 1, arguments.end()));
    } catch (const UsageError& error) {
      const std::string help = std::string(program) + " " + command.name;
      cli_support::Print(stderr, "%s: %s\n%s\n", help.c_str(), Said(hooks, error.what()).c_str(),
                         Said(hooks, "Try '" + help + " --help'.").c_str());
      return kExitUsage;
    }
  }
  const std::string unknown = Said(hooks, "unknown command '" + name + "'");
  if (hooks.frame) {
    cli_support::Print(stderr, "%s: %s\n%s\n", program, unknown.c_str(),
                       Said(hooks, "Try '" + std::string(program) + " --help'.").c_str());
  } else {
    // Without a frame the full usage text follows the error after a blank line.
    cli_support::Print(stderr, "%s: %s\n\n%s", program, unknown.c_str(), usage);
  }
  return kExitUsage;
}

}  // namespace

int RunCommandLine(int argc, char** argv, const char* program, const char* usage,
                   std::span<const Command> commands, const CommandLineHooks& hooks) {
  // Standard output is set up before anything can be printed.
  platform::WriteStandardOutputAsIs();
  ReportBrokenPipesAsErrors();
  const std::vector<std::string> arguments = platform::CommandLineArguments(argc, argv);
  return FinishStandardOutput(program, RunCommand(arguments, program, usage, commands, hooks));
}

}  // namespace cli_support
