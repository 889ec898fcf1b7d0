#include "platform/command_line.h"

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <stdlib.h>
#include <windows.h>

#include <cstdio>
#include <cstring>

#include "platform/windows_command_line.h"
#include "platform/windows_text.h"
#endif

namespace platform {

#ifdef _WIN32

namespace {

// Whether `argv` holds the process's own arguments (the start-up code may hand main a copy).
bool IsProcessArgv(int argc, char** argv) {
  if (argc != __argc) return false;
  for (int i = 0; i < argc; ++i) {
    if (std::strcmp(argv[i], __argv[i]) != 0) return false;
  }
  return true;
}

}  // namespace

std::vector<std::string> CommandLineArguments(int argc, char** argv) {
  // Arguments a caller made up itself (not the process's own) are taken as UTF-8 already.
  if (!IsProcessArgv(argc, argv))
    return std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc);
  std::vector<std::string> arguments;
  for (const windows::CommandLineWord& word : windows::SplitCommandLine(GetCommandLineW())) {
    for (const std::wstring& argument : windows::ExpandWildcards(word)) {
      arguments.push_back(windows::Utf8FromWide(argument));
    }
  }
  return arguments;
}

void WriteStandardOutputAsIs() {
  std::fflush(stdout);
  ::_setmode(::_fileno(stdout), _O_BINARY);
}

#else

std::vector<std::string> CommandLineArguments(int argc, char** argv) {
  return std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc);
}

void WriteStandardOutputAsIs() {}

#endif

}  // namespace platform
