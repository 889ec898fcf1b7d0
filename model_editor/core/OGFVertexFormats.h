#pragma once
// The vertices of chunk OGF_VERTICES in every format the game's models use: plain vertices
// described by a Direct3D flexible vertex format (position, normal, texture coordinates and
// what lies between), and skinned vertices with one to four bones each, whose positions are
// kept as stored (the bind pose).
#include <cstdint>
#include <optional>
#include <vector>

#include "ModelScene.h"
#include "OGFChunkSpans.h"

namespace tavrin {

// Where one vertex's fields lie within its bytes; -1 for a field the format lacks.
struct VertexLayout {
  std::uint32_t stride = 0;
  int position = 0;
  int normal = -1;
  int u = -1;
  int v = -1;
};

// The layout of a skinned format (the game's numbers or the plain 1 to 4), if it is one.
std::optional<VertexLayout> SkinnedVertexLayout(std::uint32_t format);
// The layout of a flexible vertex format the reader knows, if it is one.
std::optional<VertexLayout> PlainVertexLayout(std::uint32_t format);

// Reads a format number, a count and the vertices. `skinned` chooses the family the model's
// type needs; `typeNumber` is only for the message. A position that is not a finite number is
// refused (the renderer could not place it); a normal or texture coordinate that is not one
// reads as 0.
bool ReadVertices(ByteSpan payload, const std::string& place, bool skinned, int typeNumber,
                  std::vector<SceneVertex>& vertices, messages::Messages& problems);

}  // namespace tavrin
