#include "cli_support/command_table.h"

#include <cstdio>

#include "cli_support/standard_output.h"
#include "platform/command_line.h"

namespace cli_support {

namespace {

int RunCommand(const std::vector<std::string>& arguments, const char* program, const char* usage,
               std::span<const Command> commands) {
  if (arguments.empty()) {
    std::fputs(usage, stderr);
    return kExitUsage;
  }
  const std::string& name = arguments[0];
  if (name == "--help" || name == "-h" || name == "help") {
    std::fputs(usage, stdout);
    return kExitOk;
  }
  for (const Command& command : commands) {
    if (name != command.name) continue;
    try {
      return command.run(std::vector<std::string>(arguments.begin() + 1, arguments.end()));
    } catch (const UsageError& error) {
      std::fprintf(stderr, "%s %s: %s\nTry '%s %s --help'.\n", program, command.name, error.what(),
                   program, command.name);
      return kExitUsage;
    }
  }
  std::fprintf(stderr, "%s: unknown command '%s'\n\n%s", program, name.c_str(), usage);
  return kExitUsage;
}

}  // namespace

int RunCommandLine(int argc, char** argv, const char* program, const char* usage,
                   std::span<const Command> commands) {
  platform::UseUtf8Console();
  platform::WriteStandardOutputAsIs();
  ReportBrokenPipesAsErrors();
  const std::vector<std::string> arguments = platform::CommandLineArguments(argc, argv);
  return FinishStandardOutput(program, RunCommand(arguments, program, usage, commands));
}

}  // namespace cli_support
