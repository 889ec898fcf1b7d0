#pragma once
// Windows only: UTF-8 text inside the programs, UTF-16 at every call of the system.
#include <string>
#include <string_view>

namespace platform::windows {

std::wstring WideFromUtf8(std::string_view utf8);
std::string Utf8FromWide(std::wstring_view wide);

}  // namespace platform::windows
