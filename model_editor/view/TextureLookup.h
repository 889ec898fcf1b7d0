#pragma once
// Where a model's textures are: "<folder>/<name>.dds", the name's '\' as folder separators,
// found under any letter case as the game finds them, a mod's folder before the game's.
#include <map>
#include <memory>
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

// The decoded textures by name (the key is TextureKey(name)), and why each name that gave
// none failed, so that each name is looked up and read once. The pictures are shared between
// copies: a copy for another thread costs no pixels.
class TextureSet {
 public:
  const RgbaImage* Find(std::string_view name) const;
  // Why `name` gave no picture; null when it did or was never tried.
  const messages::Messages* Failure(std::string_view name) const;
  void Add(std::string_view name, RgbaImage image);
  void AddFailure(std::string_view name, messages::Messages why);

 private:
  std::map<std::string, std::shared_ptr<const RgbaImage>> images_;
  std::map<std::string, messages::Messages> failures_;
};

// One spelling for every way of writing a name: lower-case ASCII, '/' as '\'.
std::string TextureKey(std::string_view name);

// The file a name resolves to in `folder`, under any letter case; empty when there is none.
std::string FindTextureFile(std::string_view folder, std::string_view name);

// Loads each name not tried yet into `set`; returns why each name gives no picture (a name
// that failed before is reported again, so the caller always gets the whole list).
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
