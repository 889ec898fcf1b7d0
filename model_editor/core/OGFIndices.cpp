/*
 * Turns an index chunk into a flat list of triangle corners and checks that list against the
 * vertices. ReadIndices widens each stored 16-bit index to 32 bits. KeepFullDetail then cuts the
 * list that ReadIndices filled down to the full-detail window. CheckTriangles takes the vertex
 * count and refuses a list that is not whole triangles or that names a missing vertex. Each
 * function reports a failure by appending to `problems` and returning false.
 */
#include "OGFIndices.h"

#include "ModelSceneTexts.h"

namespace tavrin {

bool ReadIndices(ByteSpan payload, const std::string& place, std::vector<std::uint32_t>& indices,
                 messages::Messages& problems) {
  ChunkCursor cursor(payload, place);
  std::uint32_t count = 0;
  // HasItems(count, 2) is the only gate before `count` two-byte indices are read straight from the
  // rest. A count of 0 gives an empty list.
  if (!cursor.U32(count, problems) || !cursor.HasItems(count, 2, problems)) return false;
  const std::uint8_t* bytes = cursor.Rest().data();
  indices.resize(count);
  // Index i sits at byte 2*i of the rest; count 3 reads bytes 0, 2 and 4.
  for (std::uint32_t i = 0; i < count; ++i) indices[i] = U16At(bytes + 2 * i);
  return true;
}

bool KeepFullDetail(ByteSpan payload, const std::string& place,
                    std::vector<std::uint32_t>& indices, messages::Messages& problems) {
  ChunkCursor cursor(payload, place);
  std::uint32_t windows = 0;
  // The 16 reserved bytes are skipped, and `windows` is the number of detail levels that follow.
  // Only the first level is read.
  if (!cursor.Skip(16, problems) || !cursor.U32(windows, problems)) return false;
  if (windows == 0) {
    problems.emplace_back(kSceneNoSlideWindow, place);
    return false;
  }
  std::uint32_t first = 0;
  std::uint16_t triangles = 0;
  std::uint16_t vertices = 0;
  if (!cursor.U32(first, problems) || !cursor.U16(triangles, problems) ||
      !cursor.U16(vertices, problems)) {
    return false;
  }
  // The sum is taken in 64 bits so it cannot wrap. For example, first 6 and triangles 4 give an
  // end of 18, which must not exceed indices.size().
  const std::uint64_t end = std::uint64_t{first} + 3 * std::uint64_t{triangles};
  if (end > indices.size()) {
    problems.emplace_back(kSceneSlideWindowPast, place, triangles, first, indices.size());
    return false;
  }
  // The part past `end` is erased first, so that `end` still indexes the unchanged list. With
  // first 6 and end 18, indices 6 to 17 remain.
  indices.erase(indices.begin() + static_cast<std::ptrdiff_t>(end), indices.end());
  indices.erase(indices.begin(), indices.begin() + first);
  return true;
}

bool CheckTriangles(const std::vector<std::uint32_t>& indices, std::size_t vertexCount,
                    const std::string& place, messages::Messages& problems) {
  // A count that is not a multiple of three, such as 10, is refused before any index is looked at.
  if (indices.size() % 3 != 0) {
    problems.emplace_back(kSceneIndexCountNotTriangles, place, indices.size());
    return false;
  }
  for (std::uint32_t index : indices) {
    // The first index at or past vertexCount stops the check. With a vertexCount of 0, any index
    // fails.
    if (index >= vertexCount) {
      problems.emplace_back(kSceneIndexPastVertices, place, index, vertexCount);
      return false;
    }
  }
  return true;
}

}  // namespace tavrin
