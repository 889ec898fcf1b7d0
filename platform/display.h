#pragma once
// Whether a window can be shown at all, judged before the toolkit starts: the toolkit aborts
// with a long trace when it cannot open its display, and a user should get one clear line.
#include <functional>
#include <optional>
#include <string>

namespace platform {

// Returns an environment variable's value, or nullptr when it is not set.
using EnvironmentLookup = std::function<const char*(const char*)>;

const char* ProcessEnvironment(const char* name);

// Why no window can be opened with this environment, or nothing when one can. Only what is
// cheap and certain is checked: the platform asked for, whether its variables are set, and
// whether a local X display's socket exists; a remote X display is left to the toolkit.
std::optional<std::string> MissingDisplayReason(
    const EnvironmentLookup& variable = ProcessEnvironment);

// The one line a program prints for that reason.
std::string NoDisplayMessage(const std::string& program, const std::string& reason);

}  // namespace platform
