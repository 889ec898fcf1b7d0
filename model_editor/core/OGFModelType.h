#pragma once
// Chunk OGF_HEADER of a model or of one of its children: the format version and the model type,
// and what the type means for the reader (a mesh, a skinned mesh, children, particles).
#include <cstdint>

#include "OGFChunkSpans.h"

namespace tavrin {

enum class VisualKind { kMesh, kSkinnedMesh, kChildren, kParticles, kUnknown };

struct ModelTypeFacts {
  int number = 0;  // as stored
  VisualKind kind = VisualKind::kUnknown;
  bool progressive = false;  // the mesh's full detail is the first window of OGF_SWIDATA
  bool skeleton = false;     // OGF_S_BONE_NAMES holds its bones
};

ModelTypeFacts FactsOfModelType(std::uint8_t type);

// Reads the 44-byte header; refuses another format version, an unknown type and particles.
bool ReadModelType(ByteSpan payload, const std::string& place, ModelTypeFacts& facts,
                   messages::Messages& problems);

}  // namespace tavrin
