#pragma once
// Windows only: whether a standard stream is a console, and the wide write to one. Tests
// replace them to see what a console would get without one, as the replaceable calls of a
// write (windows_replace_calls.h) let them see faults.
#include <windows.h>

#include <cstdio>
#include <functional>
#include <string_view>

namespace platform::windows {

struct ConsoleCalls {
  // GetConsoleMode(handle) succeeds: the handle is a console, not a file, a pipe or the null
  // device (which the C library also calls a terminal).
  std::function<bool(HANDLE handle)> isConsole;
  // WriteConsoleW(console, text): true when all of it was written.
  std::function<bool(HANDLE console, std::wstring_view text)> writeConsole;
};

// The real calls.
ConsoleCalls SystemConsoleCalls();

// The calls used from now on (tests only; not thread-safe). A call left empty is the system's.
void UseConsoleCalls(ConsoleCalls calls);

const ConsoleCalls& CurrentConsoleCalls();

// The console `stream` writes to, or null when it writes elsewhere.
HANDLE ConsoleOf(std::FILE* stream);

}  // namespace platform::windows
