/*
 * Decides from environment variables whether Qt can reach a display. With no QT_QPA_PLATFORM set,
 * DISPLAY or WAYLAND_DISPLAY decides. Otherwise each listed platform is tried in turn against
 * those variables.
 */
#include "DisplayCheck.h"

#include <string_view>

namespace {

bool IsSet(const char* value) { return value != nullptr && *value != '\0'; }

}  // namespace

bool DisplayAvailable(const std::function<const char*(const char*)>& variable) {
  const bool x11 = IsSet(variable("DISPLAY"));
  const bool wayland = IsSet(variable("WAYLAND_DISPLAY"));
  const char* requested = variable("QT_QPA_PLATFORM");
  if (!IsSet(requested)) return x11 || wayland;
  // A ';' separated list is tried in order; any usable entry will do.
  std::string_view rest(requested);
  while (true) {
    const std::size_t separator = rest.find(';');
    const std::string_view entry = rest.substr(0, separator);
    const std::string_view name = entry.substr(0, entry.find(':'));  // without plugin options
    if (name == "xcb" && x11) return true;
    if (name.starts_with("wayland") && wayland) return true;
    // Any other platform name is taken as usable without a display variable. An empty entry, as in
    // 'xcb;;', matches nothing and is skipped. For example, with only DISPLAY set,
    // 'wayland-egl:opt;xcb' fails on the first entry and succeeds on xcb.
    if (!name.empty() && name != "xcb" && !name.starts_with("wayland")) return true;
    if (separator == std::string_view::npos) return false;
    rest.remove_prefix(separator + 1);
  }
}

std::string NoDisplayMessage(const std::string& program) {
  return program + ": cannot open a display; run it in a desktop session or under xvfb-run";
}
