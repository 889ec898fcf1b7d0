#pragma once
// What the picture shows besides the model as stored: edges only, children switched off, and
// names typed in the editor but not saved yet (the retexture preview).
#include <cstddef>
#include <map>
#include <set>
#include <string>

namespace tavrin {

struct RenderOptions {
  bool wireframe = false;
  std::set<std::size_t> hiddenChildren;                     // SceneMesh::childIndex
  std::map<std::size_t, std::string> textureOverrides;      // child -> texture name
  std::map<std::size_t, std::string> shaderOverrides;       // child -> shader name
};

}  // namespace tavrin
