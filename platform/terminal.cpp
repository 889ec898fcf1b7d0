#include "platform/terminal.h"

#ifdef _WIN32
#include <io.h>
#include <windows.h>
#else
#include <unistd.h>
#endif

namespace platform {

bool IsTerminal(std::FILE* stream) {
  if (stream == nullptr) return false;
#ifdef _WIN32
  // The C library calls every character device a terminal, the null device among them;
  // only a console has a console mode.
  const int fd = ::_fileno(stream);
  if (fd < 0) return false;
  const HANDLE handle = reinterpret_cast<HANDLE>(::_get_osfhandle(fd));
  DWORD mode = 0;
  return handle != INVALID_HANDLE_VALUE && GetConsoleMode(handle, &mode) != 0;
#else
  const int fd = ::fileno(stream);
  return fd >= 0 && ::isatty(fd) == 1;
#endif
}

}  // namespace platform
