#pragma once
// Paths are UTF-8 text everywhere inside the programs. These turn them into the system's own
// path type and back without going through the narrow code page, which on Windows is not
// UTF-8 and cannot hold most names.
#include <filesystem>
#include <string>
#include <string_view>

namespace platform {

// The separator the system itself writes between folder and name.
#ifdef _WIN32
inline constexpr char kPathSeparator = '\\';
#else
inline constexpr char kPathSeparator = '/';
#endif

// Whether `c` ends a folder name on this system ('/' everywhere, also '\\' on Windows).
constexpr bool IsPathSeparator(char c) { return c == '/' || c == kPathSeparator; }

std::filesystem::path PathFromUtf8(std::string_view utf8);
std::string Utf8FromPath(const std::filesystem::path& path);

// `folder` and `name` joined by one separator; `folder`'s own trailing separator is kept.
std::string JoinPath(std::string_view folder, std::string_view name);

}  // namespace platform
