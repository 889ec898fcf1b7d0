#include "platform/terminal.h"

#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>
#endif

namespace platform {

bool IsTerminal(std::FILE* stream) {
  if (stream == nullptr) return false;
#ifdef _WIN32
  const int fd = ::_fileno(stream);
  return fd >= 0 && ::_isatty(fd) != 0;
#else
  const int fd = ::fileno(stream);
  return fd >= 0 && ::isatty(fd) == 1;
#endif
}

}  // namespace platform
