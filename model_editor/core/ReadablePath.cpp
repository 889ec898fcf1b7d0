/*
 * Decodes each '/'-separated part on its own, so one Windows-1251 name leaves the UTF-8 parts
 * beside it unchanged.
 */
#include "ReadablePath.h"

#include "Cp1251.h"

std::string ReadablePath(std::string_view pathBytes) {
  std::string out;
  out.reserve(pathBytes.size());
  std::size_t start = 0;
  while (true) {
    const std::size_t slash = pathBytes.find('/', start);
    const std::string_view part =
        pathBytes.substr(start, slash == std::string_view::npos ? slash : slash - start);
    out += IsUtf8(part) ? std::string(part) : Cp1251ToUtf8(part);
    if (slash == std::string_view::npos) break;
    out += '/';
    start = slash + 1;
  }
  return out;
}
