#pragma once
// Whether the window system can be reached, judged from the environment before the toolkit
// starts (the toolkit aborts with a long trace when it cannot open its display).
#include <functional>
#include <string>

// `variable` returns an environment variable's value, or nullptr when it is not set.
bool DisplayAvailable(const std::function<const char*(const char*)>& variable);

// The one line printed when no display can be opened.
std::string NoDisplayMessage(const std::string& program);
