/*
 * Scans the arguments in order for --help, -h or --version, stopping at "--"; the first one found
 * is answered, and a failed flush of stdout gives status 1.
 */
#include "window_command_line.h"

#include <cstdio>
#include <string_view>

#include "program_identity.h"

std::optional<int> AnswerInformationOptions(int argc, char** argv, const char* program,
                                            const char* usage) {
  for (int i = 1; i < argc; ++i) {
    const std::string_view argument = argv[i];
    if (argument == "--") break;
    if (argument == "--help" || argument == "-h") {
      std::fputs(usage, stdout);
      return std::fflush(stdout) == 0 ? 0 : 1;
    }
    if (argument == "--version") {
      std::printf("%s %s\n", program, ProgramVersion());
      return std::fflush(stdout) == 0 ? 0 : 1;
    }
  }
  return std::nullopt;
}
