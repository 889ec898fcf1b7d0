#pragma once
// Where a model's textures are: "<folder>/<name>.dds", the name's '\' as folder separators,
// found under any letter case as the game finds them, a mod's folder before the game's.
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "ModelScene.h"
#include "RgbaImage.h"
#include "messages/message.h"

namespace tavrin {

// ".../gamedata/meshes/..." gives ".../gamedata/textures/" (the letter case of "gamedata" and
// "meshes" ignored, the path's own spelling kept); empty when the path has no such part.
std::string TexturesFolderFor(std::string_view modelPath);

struct TextureFolders {
  std::string mod;   // looked in first; empty for none
  std::string base;  // the game's own textures; empty for none
};

// The decoded textures by name (the key is TextureKey(name)), and the names tried that gave
// none, so that each name is looked up once.
class TextureSet {
 public:
  const RgbaImage* Find(std::string_view name) const;
  bool Tried(std::string_view name) const;
  void Add(std::string_view name, RgbaImage image);
  void AddMissing(std::string_view name);

 private:
  std::map<std::string, RgbaImage> images_;
  std::map<std::string, bool> tried_;
};

// One spelling for every way of writing a name: lower-case ASCII, '/' as '\'.
std::string TextureKey(std::string_view name);

// The file a name resolves to in `folder`, under any letter case; empty when there is none.
std::string FindTextureFile(std::string_view folder, std::string_view name);

// Loads each name not tried yet into `set`; returns what is missing or unreadable (a name
// tried before and missing is reported again, so the caller always gets the whole list).
[[nodiscard]] messages::Messages LoadTextures(const std::vector<std::string>& names,
                                              const TextureFolders& folders, TextureSet& set);

struct SceneTextures {
  TextureSet textures;
  messages::Messages missing;
};

// Every texture the scene's children name.
[[nodiscard]] SceneTextures LoadSceneTextures(const ModelScene& scene,
                                              const TextureFolders& folders);

}  // namespace tavrin
