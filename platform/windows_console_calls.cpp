/*
 * Keeps the console calls in one function-local static, which starts as the real calls.
 * UseConsoleCalls swaps in replacements, filling empty ones from the system. ConsoleOf maps a C
 * stream through its descriptor and OS handle to a console handle, using whichever isConsole is
 * current.
 */
#include "platform/windows_console_calls.h"

#include <io.h>

#include <utility>

namespace platform::windows {

namespace {

ConsoleCalls& InUse() {
  static ConsoleCalls calls = SystemConsoleCalls();
  return calls;
}

}  // namespace

ConsoleCalls SystemConsoleCalls() {
  ConsoleCalls calls;
  calls.isConsole = [](HANDLE handle) {
    DWORD mode = 0;
    return GetConsoleMode(handle, &mode) != 0;
  };
  calls.writeConsole = [](HANDLE console, std::wstring_view text) {
    while (!text.empty()) {
      // In pieces: a console refuses very large single writes.
      const DWORD piece = static_cast<DWORD>(text.size() < 8192 ? text.size() : 8192);
      DWORD written = 0;
      // Without the written == 0 check, a console accepting nothing would loop forever.
      if (!WriteConsoleW(console, text.data(), piece, &written, nullptr) || written == 0) {
        return false;
      }
      // Only the written part is dropped, and the rest is retried.
      text.remove_prefix(written);
    }
    return true;
  };
  return calls;
}

void UseConsoleCalls(ConsoleCalls calls) {
  ConsoleCalls system = SystemConsoleCalls();
  if (!calls.isConsole) calls.isConsole = std::move(system.isConsole);
  if (!calls.writeConsole) calls.writeConsole = std::move(system.writeConsole);
  InUse() = std::move(calls);
}

const ConsoleCalls& CurrentConsoleCalls() { return InUse(); }

HANDLE ConsoleOf(std::FILE* stream) {
  if (stream == nullptr) return nullptr;
  const int fd = ::_fileno(stream);
  // Streams with no descriptor give a negative number.
  if (fd < 0) return nullptr;
  const HANDLE handle = reinterpret_cast<HANDLE>(::_get_osfhandle(fd));
  if (handle == INVALID_HANDLE_VALUE || handle == nullptr) return nullptr;
  return CurrentConsoleCalls().isConsole(handle) ? handle : nullptr;
}

}  // namespace platform::windows
