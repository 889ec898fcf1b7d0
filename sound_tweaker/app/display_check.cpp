#include "display_check.h"

#include <cstdlib>
#include <filesystem>

namespace {

std::string Environment(const char* name) {
  const char* value = std::getenv(name);
  return value ? std::string(value) : std::string();
}

// A local X display ":N" or ":N.S" has its socket in /tmp/.X11-unix; remote ones are
// left for the toolkit to try.
bool LocalX11DisplayExists(const std::string& display) {
  if (display.empty() || display.front() != ':') return true;
  const std::string number = display.substr(1, display.find('.') - 1);
  std::error_code error;
  return std::filesystem::exists("/tmp/.X11-unix/X" + number, error);
}

}  // namespace

std::optional<std::string> MissingDisplayReason() {
#if defined(_WIN32) || defined(__APPLE__)
  return std::nullopt;
#else
  if (!Environment("QT_QPA_PLATFORM").empty()) return std::nullopt;
  if (!Environment("WAYLAND_DISPLAY").empty()) return std::nullopt;
  const std::string display = Environment("DISPLAY");
  if (display.empty()) return "no display: neither DISPLAY nor WAYLAND_DISPLAY is set";
  if (!LocalX11DisplayExists(display))
    return "no display: X display " + display + " is not running";
  return std::nullopt;
#endif
}
