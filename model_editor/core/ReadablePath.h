#pragma once
// A path's bytes as text a person can read. Folder and file names from unpacked Russian mods
// are often raw Windows-1251 bytes rather than UTF-8; such a name is shown decoded from that
// code page, while the path itself is always kept and used as the bytes it is.
#include <string>
#include <string_view>

// Each '/'-separated part that is well-formed UTF-8 stays as it is; any other part is decoded
// as Windows-1251. The result is UTF-8.
std::string ReadablePath(std::string_view pathBytes);
