#include "platform/terminal.h"

#ifdef _WIN32
#include "platform/windows_console_calls.h"
#else
#include <unistd.h>
#endif

namespace platform {

bool IsTerminal(std::FILE* stream) {
  if (stream == nullptr) return false;
#ifdef _WIN32
  // The C library calls every character device a terminal, the null device among them;
  // only a console has a console mode.
  return windows::ConsoleOf(stream) != nullptr;
#else
  const int fd = ::fileno(stream);
  return fd >= 0 && ::isatty(fd) == 1;
#endif
}

}  // namespace platform
