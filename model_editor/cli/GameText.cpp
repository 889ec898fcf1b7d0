// Text crossing between the command line (UTF-8) and the game files (Windows-1251 bytes).
#include <cstdio>

#include "Commands.h"
#include "model_editor/core/Cp1251.h"

std::optional<std::string> GameBytesFromText(std::string_view utf8) {
  std::string bytes = Utf8ToCp1251(utf8);
  // Every byte of the code page decodes back to one character, so a difference means a
  // character was replaced.
  if (Cp1251ToUtf8(bytes) != utf8) return std::nullopt;
  return bytes;
}

std::string CannotEncodeText(std::string_view what) {
  return std::string(what) + " holds a character that Windows-1251 cannot encode";
}

std::string GameBytesFromArgument(std::string_view utf8, std::string_view what) {
  std::optional<std::string> bytes = GameBytesFromText(utf8);
  if (!bytes) throw UsageError(CannotEncodeText(what));
  return std::move(*bytes);
}

void PrintLog(const std::string& log) {
  std::size_t start = 0;
  while (true) {
    const std::size_t end = log.find("\r\n", start);
    const std::string line = log.substr(start, end == std::string::npos ? end : end - start);
    std::fprintf(stderr, "%s\n", line.c_str());
    if (end == std::string::npos) break;
    start = end + 2;
  }
}
