#include "platform/command_line.h"

#ifdef _WIN32
#include <windows.h>
// CommandLineToArgvW
#include <shellapi.h>
#include <stdlib.h>

#include <cstring>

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
  int count = 0;
  wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count);
  if (wide == nullptr) return std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc);
  std::vector<std::string> arguments;
  for (int i = 1; i < count; ++i) arguments.push_back(windows::Utf8FromWide(wide[i]));
  LocalFree(wide);
  return arguments;
}

void UseUtf8Console() {
  SetConsoleOutputCP(CP_UTF8);
  SetConsoleCP(CP_UTF8);
}

#else

std::vector<std::string> CommandLineArguments(int argc, char** argv) {
  return std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc);
}

void UseUtf8Console() {}

#endif

}  // namespace platform
