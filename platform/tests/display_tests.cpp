/*
 * Checks platform::MissingDisplayReason against a table of environments, passing a lookup in place
 * of the real environment. It also checks the exact text of NoDisplayMessage. The table test is
 * built only on systems that are neither Windows nor macOS.
 */
#include "platform/display.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

#if !defined(_WIN32) && !defined(__APPLE__)

TEST(DisplayTest, JudgesTheEnvironment) {
  // ":987" names a local X display that is not running; "host:0" a remote one, which only
  // the toolkit can try.
  struct Case {
    std::map<std::string, std::string> environment;
    bool missing;
  };
  // The expectations show that a remote DISPLAY is enough under xcb but not under wayland, and
  // that a list naming offscreen never counts as missing.
  const Case cases[] = {
      {{}, true},
      {{{"DISPLAY", ""}}, true},
      {{{"DISPLAY", ":987"}}, true},
      {{{"DISPLAY", ":987.0"}}, true},
      {{{"DISPLAY", "host:0"}}, false},
      {{{"WAYLAND_DISPLAY", "wayland-0"}}, false},
      {{{"WAYLAND_DISPLAY", "wayland-0"}, {"DISPLAY", ":987"}}, false},
      {{{"QT_QPA_PLATFORM", "offscreen"}}, false},
      {{{"QT_QPA_PLATFORM", "xcb"}}, true},
      {{{"QT_QPA_PLATFORM", "xcb"}, {"DISPLAY", "host:1"}}, false},
      {{{"QT_QPA_PLATFORM", "xcb"}, {"DISPLAY", ":987"}}, true},
      {{{"QT_QPA_PLATFORM", "wayland"}, {"DISPLAY", "host:1"}}, true},
      {{{"QT_QPA_PLATFORM", "wayland-egl"}, {"WAYLAND_DISPLAY", "w"}}, false},
      {{{"QT_QPA_PLATFORM", "xcb;offscreen"}}, false},
      {{{"QT_QPA_PLATFORM", "wayland;xcb"}}, true},
      {{{"QT_QPA_PLATFORM", "vnc:size=800x600"}}, false},
  };
  for (const Case& c : cases) {
    // The lookup stands in for getenv: an unset name gives nullptr, and the returned pointer stays
    // valid while the case's map lives.
    const auto reason = platform::MissingDisplayReason([&](const char* name) -> const char* {
      const auto found = c.environment.find(name);
      return found == c.environment.end() ? nullptr : found->second.c_str();
    });
    std::string described;
    // Lists the case's variables in name order for the failure message.
    for (const auto& [name, value] : c.environment) described += name + "=" + value + " ";
    EXPECT_EQ(reason.has_value(), c.missing) << described;
    if (reason) {
      EXPECT_FALSE(reason->empty()) << described;
    }
  }
}

#endif

TEST(DisplayTest, MessageNamesTheProgramTheReasonAndTheWayOut) {
  // The message gives the program name, then the reason in parentheses, then two ways out.
  EXPECT_EQ(platform::NoDisplayMessage("tavrin", "X display :9 is not running"),
            "tavrin: cannot open a display (X display :9 is not running); run it in a desktop "
            "session or under xvfb-run");
}

}  // namespace
