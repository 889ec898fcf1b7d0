/*
 * Builds a ModelScene by walking a model's chunks from its top visual down. ReadVisual reads the
 * header to learn the visual's kind. A hierarchy recurses through ReadChildren and then reads its
 * bones if it is a skeleton; anything else goes to ReadMesh. Every refusal appends one or more
 * messages to the shared problems list and returns false, which unwinds the whole walk at once.
 * ReadModelScene then empties the scene, so a refused read leaves only problems.
 */
#include "ModelSceneReader.h"

#include "ChunkedFile.h"
#include "ModelSceneTexts.h"
#include "OGFBones.h"
#include "OGFGeometryIds.h"
#include "OGFIndices.h"
#include "OGFModelType.h"
#include "OGFVertexFormats.h"
#include "platform/file_ops.h"
#include "platform/file_reader.h"

namespace tavrin {

namespace {

// Holds references into the caller's result, so it must not outlive that result. It fills the
// result while it walks.
class SceneReader {
 public:
  SceneReader(ModelScene& scene, messages::Messages& problems)
      : scene_(scene), problems_(problems) {}

  // `place` names the visual in messages and is empty for the top one. `depth` counts levels of
  // children, and the top visual is 0.
  bool ReadVisual(ByteSpan data, const std::string& place, std::size_t childIndex, int depth) {
    // The depth limit bounds recursion on nested children. A visual at depth kMaxChildDepth + 1 is
    // refused, so the deepest depth read is kMaxChildDepth.
    if (depth > kMaxChildDepth) {
      problems_.emplace_back(kSceneNestedTooDeep, place, kMaxChildDepth);
      return false;
    }
    ByteSpan header;
    if (!Require(data, kGeometryHeaderChunk, place, header)) return false;
    ModelTypeFacts facts;
    if (!ReadModelType(header, ChunkPlace(place, kGeometryHeaderChunk), facts, problems_)) {
      return false;
    }
    if (facts.kind == VisualKind::kChildren) {
      // Bones are read after the children, and only for a skeleton; the && means a failed child
      // stops the read before the bones.
      return ReadChildren(data, place, childIndex, depth) &&
             (!facts.skeleton || ReadBones(data, place));
    }
    return ReadMesh(data, place, childIndex, facts);
  }

 private:
  // Finds a chunk the visual must have; a missing one is named.
  bool Require(ByteSpan data, std::uint32_t id, const std::string& place, ByteSpan& payload) {
    switch (FindChunk(data, id, place, payload, problems_)) {
      case ChunkSearch::kFound:
        return true;
      case ChunkSearch::kMissing:
        problems_.emplace_back(kSceneChunkMissing, ChunkPlace(place, id));
        return false;
      case ChunkSearch::kDamaged:
        return false;
    }
    // Reached only for a value outside the enum's three cases, so every path through the switch
    // returns.
    return false;
  }

  bool ReadChildren(ByteSpan data, const std::string& place, std::size_t childIndex, int depth) {
    ByteSpan payload;
    if (!Require(data, kGeometryChildrenChunk, place, payload)) return false;
    std::vector<ChunkSpan> children;
    if (!SplitChildChunks(payload, ChunkPlace(place, kGeometryChildrenChunk), children, problems_)) {
      return false;
    }
    for (std::size_t i = 0; i < children.size(); ++i) {
      // Only top-level children number themselves; deeper visuals inherit their parent's number.
      // For example, the three meshes inside top-level child 2 all get childIndex 2.
      const std::size_t index = depth == 0 ? i : childIndex;
      if (!ReadVisual(children[i].payload, ChildPlace(place, i), index, depth + 1)) return false;
    }
    return true;
  }

  // The first skeleton's bones; a skeleton without the chunk has none to show.
  bool ReadBones(ByteSpan data, const std::string& place) {
    ByteSpan payload;
    switch (FindChunk(data, kGeometryBoneNamesChunk, place, payload, problems_)) {
      case ChunkSearch::kFound:
        // Bones already taken are kept. Since children are read before their parent's bones, a
        // nested skeleton's bones win over an enclosing one's.
        if (!scene_.bones.empty()) return true;
        return ReadSceneBones(payload, ChunkPlace(place, kGeometryBoneNamesChunk), scene_.bones,
                              problems_);
      case ChunkSearch::kMissing:
        // A missing bone-names chunk is not a refusal: the skeleton just shows no bones.
        return true;
      case ChunkSearch::kDamaged:
        return false;
    }
    return false;
  }

  bool ReadMesh(ByteSpan data, const std::string& place, std::size_t childIndex,
                const ModelTypeFacts& facts) {
    SceneMesh mesh;
    mesh.childIndex = childIndex;
    ByteSpan texture;
    // A child without a texture chunk is drawn untextured.
    switch (FindChunk(data, kGeometryTextureChunk, place, texture, problems_)) {
      case ChunkSearch::kFound: {
        ChunkCursor cursor(texture, ChunkPlace(place, kGeometryTextureChunk));
        if (!cursor.String(mesh.texture, problems_) || !cursor.String(mesh.shader, problems_)) {
          return false;
        }
        break;
      }
      case ChunkSearch::kMissing:
        break;
      case ChunkSearch::kDamaged:
        return false;
    }
    ByteSpan vertices;
    ByteSpan indices;
    // Vertices come before indices, and the || chain stops at the first missing or damaged chunk.
    // A skinned mesh's vertices are read in their skinned layout, chosen by facts.number.
    if (!Require(data, kGeometryVerticesChunk, place, vertices) ||
        !ReadVertices(vertices, ChunkPlace(place, kGeometryVerticesChunk),
                      facts.kind == VisualKind::kSkinnedMesh, facts.number, mesh.vertices,
                      problems_) ||
        !Require(data, kGeometryIndicesChunk, place, indices) ||
        !ReadIndices(indices, ChunkPlace(place, kGeometryIndicesChunk), mesh.indices,
                     problems_)) {
      return false;
    }
    // A progressive mesh's index list is cut down, through its slide-windows chunk, to what
    // KeepFullDetail keeps before it is checked.
    if (facts.progressive) {
      ByteSpan windows;
      if (!Require(data, kGeometrySlideWindowsChunk, place, windows) ||
          !KeepFullDetail(windows, ChunkPlace(place, kGeometrySlideWindowsChunk), mesh.indices,
                          problems_)) {
        return false;
      }
    }
    // Checked last, on the final index list. This keeps SceneMesh's rule: a multiple of 3, each
    // index below the vertex count.
    if (!CheckTriangles(mesh.indices, mesh.vertices.size(),
                        ChunkPlace(place, kGeometryIndicesChunk), problems_)) {
      return false;
    }
    // A mesh is added only once every check has passed.
    scene_.meshes.push_back(std::move(mesh));
    return true;
  }

  ModelScene& scene_;
  messages::Messages& problems_;
};

}  // namespace

ModelSceneResult ReadModelScene(ByteSpan bytes) {
  ModelSceneResult result;
  SceneReader reader(result.scene, result.problems);
  // The top visual starts with an empty place, child index 0 and depth 0.
  if (!reader.ReadVisual(bytes, "", 0, 0)) result.scene = ModelScene{};
  return result;
}

ModelSceneResult ReadModelSceneFile(const std::string& path) {
  std::vector<std::uint8_t> bytes;
  // The whole file is read, up to kMaxChunkedFileSize. Any error yields one problem with the path
  // and the system's reason, and leaves the scene empty.
  const int error = platform::ReadWholeFile(path, kMaxChunkedFileSize, bytes);
  if (error != 0) {
    ModelSceneResult result;
    result.problems.emplace_back(kSceneFileUnreadable, path, platform::SystemMessage(error));
    return result;
  }
  return ReadModelScene(bytes);
}

}  // namespace tavrin
