#pragma once
// One model's picture as tavrin-cli render makes it: the geometry read, the textures found,
// the picture drawn and written as PNG (whole, or not at all).
#include <string>
#include <vector>

#include "model_editor/view/TextureLookup.h"
#include "model_editor/view/ViewCamera.h"
#include "messages/message.h"

namespace tavrin {

struct PictureRequest {
  int width = 1024;
  int height = 768;
  ViewCamera camera;
  std::string textures;      // the mod's textures folder; empty: the one the model's path gives
  std::string baseTextures;  // the game's, looked in second; empty for none
};

struct PictureOutcome {
  bool written = false;
  messages::Messages failure;           // why nothing was written
  messages::Messages texturesNotDrawn;  // drawn as placeholders, each with its reason
  std::vector<std::string> missingNames;  // their names (UTF-8), each once
};

// Writes the picture of the model at `modelPath` to `picturePath`, making its folder first
// when `makeFolder` says so.
[[nodiscard]] PictureOutcome WriteModelPicture(const std::string& modelPath,
                                               const std::string& picturePath,
                                               const PictureRequest& request, bool makeFolder);

}  // namespace tavrin
