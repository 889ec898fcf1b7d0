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

// The console's code pages as the program found them, put back when the process ends however
// it ends (exit, a quick exit that runs no atexit handler, Ctrl+C): the console belongs to
// the command prompt, and a changed code page would garble the next program's output there.
UINT foundOutputCodePage = 0;
UINT foundInputCodePage = 0;

void RestoreConsoleCodePages() {
  if (foundOutputCodePage != 0) SetConsoleOutputCP(foundOutputCodePage);
  if (foundInputCodePage != 0) SetConsoleCP(foundInputCodePage);
}

// The loader calls a program's TLS callbacks as the process detaches, on every path through
// ExitProcess; an atexit handler would be skipped by _exit.
void NTAPI RestoreOnProcessDetach(PVOID, DWORD reason, PVOID) {
  if (reason == DLL_PROCESS_DETACH) RestoreConsoleCodePages();
}

}  // namespace

extern "C" {
// Between the C runtime's own callbacks (.CRT$XLA and .CRT$XLZ mark the list's ends).
__attribute__((section(".CRT$XLM"), used)) const PIMAGE_TLS_CALLBACK kRestoreConsoleCallback =
    RestoreOnProcessDetach;
}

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

void UseUtf8Console() {
  if (foundOutputCodePage == 0) {
    foundOutputCodePage = GetConsoleOutputCP();  // 0 without a console: nothing to restore
    foundInputCodePage = GetConsoleCP();
  }
  SetConsoleOutputCP(CP_UTF8);
  SetConsoleCP(CP_UTF8);
}

void WriteStandardOutputAsIs() {
  std::fflush(stdout);
  ::_setmode(::_fileno(stdout), _O_BINARY);
}

#else

std::vector<std::string> CommandLineArguments(int argc, char** argv) {
  return std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc);
}

void UseUtf8Console() {}

void WriteStandardOutputAsIs() {}

#endif

}  // namespace platform
