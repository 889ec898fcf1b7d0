#pragma once
// Reads what the game draws from a model's bytes: each mesh with its texture and shader
// names, at full detail, through hierarchies of children, and the skeleton's bones. A separate
// read from the editor's load, which never looks at the vertices. Damaged or unknown geometry
// is refused with a message naming the chunk; nothing outside the bytes given is read.
#include <cstdint>
#include <string>
#include <vector>

#include "ModelScene.h"
#include "OGFChunkSpans.h"
#include "messages/message.h"

namespace tavrin {

// Children nested deeper than this are refused (the game's models use two or three levels).
inline constexpr int kMaxChildDepth = 8;

struct ModelSceneResult {
  ModelScene scene;             // empty when refused
  messages::Messages problems;  // why the model was refused; empty when it was read
  bool Ok() const { return problems.empty(); }
};

// A mesh's childIndex is the number of the top-level child it belongs to (the editor's
// numbering of texture fields); a mesh nested in a child's own children keeps that child's
// number, and a model that is one mesh is child 0.
[[nodiscard]] ModelSceneResult ReadModelScene(ByteSpan bytes);

// Reads the file at `path` (UTF-8 on Windows) whole, then its scene.
[[nodiscard]] ModelSceneResult ReadModelSceneFile(const std::string& path);

}  // namespace tavrin
