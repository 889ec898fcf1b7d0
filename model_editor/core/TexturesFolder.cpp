/*
 * Builds the proposed textures path from a models path by string cuts alone, without touching the
 * disk.
 */
#include "TexturesFolder.h"

namespace {

std::string TexturesIn(std::string_view parent, char separator) {
  std::string out(parent);
  out += "textures";
  out += separator;
  return out;
}

}  // namespace

std::string TexturesFolderForArgument(std::string_view folder, char separator) {
  // With '\\', "C:meshes" cuts after ':' to "C:textures\\"; a bare "meshes" gives "textures\\".
  const std::size_t last = folder.find_last_of(std::string{separator, ':'});
  return TexturesIn(
      last == std::string_view::npos ? std::string_view{} : folder.substr(0, last + 1), separator);
}

std::string TexturesFolderForPickedFolder(std::string_view folder, char separator) {
  const std::size_t meshes = folder.find("meshes");
  // Everything from "meshes" on is dropped: "x\\meshes\\actors" gives "x\\textures\\".
  if (meshes != std::string_view::npos) return TexturesIn(folder.substr(0, meshes), separator);
  std::string parent(folder);
  if (parent.empty() || parent.back() != separator) parent += separator;
  return TexturesIn(parent, separator);
}
