#pragma once
// Whether a window can be shown at all, checked before the toolkit starts so that a missing
// display gives one clear line instead of a toolkit abort.
#include <optional>
#include <string>

// Returns why no display can be opened, or nothing when one seems available.
std::optional<std::string> MissingDisplayReason();
