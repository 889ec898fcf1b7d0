/*
 * Judges from environment variables alone whether a Linux-like system has a display the toolkit
 * could open, and words the failure; Windows and macOS never get a reason. Variables are read
 * through an injectable lookup, so a made-up environment can be tested.
 */
#include "platform/display.h"

#include <cstdlib>
#include <filesystem>
#include <string_view>

namespace platform {

#if !defined(_WIN32) && !defined(__APPLE__)
namespace {

// An unset and an empty variable both give "", so they are treated alike.
std::string Value(const EnvironmentLookup& variable, const char* name) {
  const char* value = variable(name);
  return value != nullptr ? std::string(value) : std::string();
}

// A local X display ":N" or ":N.S" has its socket in /tmp/.X11-unix.
bool X11DisplayMayBeReached(const std::string& display) {
  if (display.empty()) return false;
  if (display.front() != ':') return true;  // remote: only the toolkit can tell
  // ":1.0" gives "1"; for ":1" find returns npos, npos - 1 wraps to the maximum, and substr takes
  // the rest, again "1".
  const std::string number = display.substr(1, display.find('.') - 1);
  std::error_code error;
  // The error_code overload makes an unreadable /tmp count as no socket instead of throwing.
  return std::filesystem::exists("/tmp/.X11-unix/X" + number, error);
}

}  // namespace
#endif

const char* ProcessEnvironment(const char* name) { return std::getenv(name); }

std::optional<std::string> MissingDisplayReason(const EnvironmentLookup& variable) {
#if defined(_WIN32) || defined(__APPLE__)
  (void)variable;
  return std::nullopt;
#else
  const std::string display = Value(variable, "DISPLAY");
  const bool x11 = X11DisplayMayBeReached(display);
  const bool wayland = !Value(variable, "WAYLAND_DISPLAY").empty();
  const std::string requested = Value(variable, "QT_QPA_PLATFORM");

  // With no platform requested, either display is enough; a set DISPLAY whose socket is missing
  // gets its own message.
  if (requested.empty()) {
    if (wayland || x11) return std::nullopt;
    if (display.empty()) return "neither DISPLAY nor WAYLAND_DISPLAY is set";
    return "X display " + display + " is not running";
  }
  // A ';' separated list is tried in order; any usable entry will do.
  std::string_view rest(requested);
  while (true) {
    const std::size_t separator = rest.find(';');
    const std::string_view entry = rest.substr(0, separator);
    const std::string_view name = entry.substr(0, entry.find(':'));  // without plugin options
    if (name == "xcb" && x11) return std::nullopt;
    if (name.starts_with("wayland") && wayland) return std::nullopt;
    // Any other named platform is taken as needing no display and accepted; empty entries, as in
    // "xcb;", are skipped. For "wayland;xcb" with only a reachable ":0", the first entry is passed
    // over and the second accepted.
    if (!name.empty() && name != "xcb" && !name.starts_with("wayland")) return std::nullopt;
    if (separator == std::string_view::npos) break;
    rest.remove_prefix(separator + 1);
  }
  // Reached only when every entry is empty or names xcb or a wayland variant whose display is
  // unavailable.
  return "QT_QPA_PLATFORM=" + requested + " has no display to use";
#endif
}

std::string NoDisplayMessage(const std::string& program, const std::string& reason) {
  return program + ": cannot open a display (" + reason +
         "); run it in a desktop session or under xvfb-run";
}

}  // namespace platform
