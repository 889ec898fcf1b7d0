#pragma once
// The textures folder the dump mode proposes for a chosen models folder. The two ways into the
// dump mode propose it by different rules; both are pure functions of the path and the
// separator ('\\' on Windows, '/' elsewhere).
#include <string>
#include <string_view>

// For a folder named on the command line: the path up to and including its last separator or
// ':', then "textures" and a separator. "C:\game\meshes" gives "C:\game\textures\".
std::string TexturesFolderForArgument(std::string_view folder, char separator);

// For a folder chosen in the picker: the part before the first "meshes" (case-sensitive), then
// "textures" and a separator; without "meshes", the folder itself, a separator unless it already
// ends with one, "textures" and a separator.
std::string TexturesFolderForPickedFolder(std::string_view folder, char separator);
