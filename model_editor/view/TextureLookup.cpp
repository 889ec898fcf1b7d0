/*
 * Resolves game texture names to DDS files, decodes them and caches the results in a TextureSet.
 * Names are in CP1251 and may use either separator. Each name is converted to UTF-8 and walked
 * part by part through the mod folder, then the base folder, matching entries exactly or else by
 * ASCII case. The set keys every name by TextureKey and remembers misses too, so a name that once
 * failed is reported again without another search on disk.
 */
#include "TextureLookup.h"

#include "Cp1251.h"
#include "DdsDecoder.h"
#include "ViewMessages.h"
#include "byte_utils/ascii_case.h"
#include "platform/file_ops.h"
#include "platform/file_reader.h"
#include "platform/folder_listing.h"
#include "platform/paths.h"

namespace tavrin {
namespace {

// Far above any texture the game ships; a larger file is not read into memory.
constexpr std::uint64_t kLargestTextureFile = 512ull << 20;

bool IsSeparator(char c) { return c == '/' || c == '\\'; }

// Empty parts from leading, trailing or doubled separators are dropped; "a\\\\b/" gives {"a",
// "b"}.
std::vector<std::string> NameParts(std::string_view name) {
  std::vector<std::string> parts;
  std::string part;
  for (const char c : name) {
    if (IsSeparator(c)) {
      if (!part.empty()) parts.push_back(std::move(part));
      part.clear();
    } else {
      part += c;
    }
  }
  if (!part.empty()) parts.push_back(std::move(part));
  return parts;
}

// The entry of `folder` spelled `name` exactly, or else under another letter case.
std::string EntryNamed(const std::string& folder, const std::string& name, bool wantFolder) {
  std::vector<platform::ListedEntry> entries;
  // A listing error gives up only when nothing was listed; a partial listing is still searched.
  if (platform::ListFolder(folder, entries) != 0 && entries.empty()) return {};
  const platform::ListedEntry* other = nullptr;
  for (const platform::ListedEntry& entry : entries) {
    if (wantFolder ? !entry.leadsToFolder : !entry.isFile) continue;
    // An exact spelling wins over an earlier case-insensitive match; among case matches, the first
    // is kept.
    if (entry.name == name) return entry.name;
    if (!other && byte_utils::EqualIgnoringAsciiCase(entry.name, name)) other = &entry;
  }
  return other ? other->name : std::string{};
}

}  // namespace

// Finds the first path part named "meshes", in any case, that is followed by a separator. It
// returns the path up to it with that part replaced by "textures" and the same separator kept, so
// "C:\\game\\Meshes\\a.nif" gives "C:\\game\\textures\\". It returns empty if there is no such
// part.
std::string TexturesFolderFor(std::string_view modelPath) {
  std::size_t start = 0;
  while (start < modelPath.size()) {
    std::size_t end = start;
    while (end < modelPath.size() && !IsSeparator(modelPath[end])) ++end;
    if (end < modelPath.size() &&
        byte_utils::EqualIgnoringAsciiCase(modelPath.substr(start, end - start), "meshes")) {
      std::string folder(modelPath.substr(0, start));
      folder += "textures";
      folder += modelPath[end];
      return folder;
    }
    start = end + 1;
  }
  return {};
}

// Lowercases ASCII and turns '/' into '\\', so "Tex/Foo" and "tex\\FOO" share the key "tex\\foo".
std::string TextureKey(std::string_view name) {
  std::string key;
  key.reserve(name.size());
  for (const char c : name) key += c == '/' ? '\\' : byte_utils::AsciiLower(c);
  return key;
}

const RgbaImage* TextureSet::Find(std::string_view name) const {
  const auto found = images_.find(TextureKey(name));
  return found == images_.end() ? nullptr : &found->second;
}

// True for names added and for names marked missing alike.
bool TextureSet::Tried(std::string_view name) const { return tried_.count(TextureKey(name)) > 0; }

void TextureSet::Add(std::string_view name, RgbaImage image) {
  const std::string key = TextureKey(name);
  // A later Add of the same key replaces the image.
  tried_[key] = true;
  images_[key] = std::move(image);
}

void TextureSet::AddMissing(std::string_view name) { tried_[TextureKey(name)] = false; }

std::string FindTextureFile(std::string_view folder, std::string_view name) {
  if (folder.empty()) return {};
  // Disk names are compared in UTF-8. Every part but the last must be a folder, and only the last
  // gets ".dds" and must be a file.
  const std::vector<std::string> parts = NameParts(Cp1251ToUtf8(name));
  if (parts.empty()) return {};
  std::string path(folder);
  for (std::size_t i = 0; i < parts.size(); ++i) {
    const bool last = i + 1 == parts.size();
    const std::string entry = EntryNamed(path, last ? parts[i] + ".dds" : parts[i], !last);
    if (entry.empty()) return {};
    path = platform::JoinPath(path, entry);
  }
  return path;
}

messages::Messages LoadTextures(const std::vector<std::string>& names,
                                const TextureFolders& folders, TextureSet& set) {
  messages::Messages problems;
  std::map<std::string, bool> reported;
  for (const std::string& name : names) {
    // Empty names are skipped, and names sharing a key are handled once per call.
    if (name.empty() || !reported.emplace(TextureKey(name), true).second) continue;
    if (set.Find(name)) continue;
    const std::string shown = Cp1251ToUtf8(name);
    // A name known to be missing is reported as not found, even when its earlier failure was a
    // read or decode error.
    if (set.Tried(name)) {
      problems.push_back(messages::Message(kTextureNotFound, shown));
      continue;
    }
    // The mod folder shadows the base folder.
    std::string path = FindTextureFile(folders.mod, name);
    if (path.empty()) path = FindTextureFile(folders.base, name);
    if (path.empty()) {
      set.AddMissing(name);
      problems.push_back(messages::Message(kTextureNotFound, shown));
      continue;
    }
    std::vector<std::uint8_t> bytes;
    if (const int error = platform::ReadWholeFile(path, kLargestTextureFile, bytes)) {
      set.AddMissing(name);
      problems.push_back(messages::Message(kTextureUnreadable, path, platform::SystemMessage(error)));
      continue;
    }
    DecodedTexture decoded = DecodeDds(bytes, path);
    if (!decoded.Decoded()) {
      set.AddMissing(name);
      // The decoder's refusal messages are passed through as they are.
      for (messages::Message& problem : decoded.problems) problems.push_back(std::move(problem));
      continue;
    }
    set.Add(name, std::move(decoded.image));
  }
  return problems;
}

SceneTextures LoadSceneTextures(const ModelScene& scene, const TextureFolders& folders) {
  std::vector<std::string> names;
  // One name is collected per mesh; LoadTextures collapses the repeats.
  for (const SceneMesh& mesh : scene.meshes) names.push_back(mesh.texture);
  SceneTextures result;
  result.missing = LoadTextures(names, folders, result.textures);
  return result;
}

}  // namespace tavrin
