#pragma once
// The triangles of chunk OGF_INDICES (16-bit indices, three to a triangle), and the full
// detail of a progressive mesh, which chunk OGF_SWIDATA gives as the first of its windows
// into those indices.
#include <cstdint>
#include <vector>

#include "OGFChunkSpans.h"

namespace tavrin {

// A count, then that many 16-bit indices.
bool ReadIndices(ByteSpan payload, const std::string& place, std::vector<std::uint32_t>& indices,
                 messages::Messages& problems);

// OGF_SWIDATA: 16 reserved bytes, a count, then per level of detail the first index, the
// triangles and the vertices it uses; the first is the full detail. Keeps only its triangles.
bool KeepFullDetail(ByteSpan payload, const std::string& place,
                    std::vector<std::uint32_t>& indices, messages::Messages& problems);

// Every index must name a vertex and the indices make whole triangles; `place` names the
// indices' chunk.
bool CheckTriangles(const std::vector<std::uint32_t>& indices, std::size_t vertexCount,
                    const std::string& place, messages::Messages& problems);

}  // namespace tavrin
