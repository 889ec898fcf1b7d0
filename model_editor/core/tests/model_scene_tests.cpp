// The geometry reader: every vertex format and model type the game's models use, hierarchies
// numbered as the editor numbers its texture fields, and the damage it refuses by chunk.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "ModelSceneReader.h"
#include "ModelSceneTexts.h"
#include "OGFFile.h"
#include "model_editor/testing/ogf_geometry_builder.h"
#include "test_support/scratch_folder.h"

namespace {

using namespace ogf_testing;
namespace ids = ogf_testing::geometry_ids;

// Joins all problems into one English text, with a line break between them.
std::string English(const tavrin::ModelSceneResult& result) {
  return messages::Render(result.problems, messages::Language::kEnglish, "\n");
}

// Reads from memory, so no file is involved.
tavrin::ModelSceneResult Read(const Bytes& bytes) { return tavrin::ReadModelScene(bytes); }

// Floats are compared exactly, since the reader should return the stored bits unchanged. Only the
// z of the normal and both coordinates are checked against the flags. A missing normal or missing
// second coordinate must read as 0.
void ExpectVerticesAsBuilt(const std::vector<GeometryVertex>& built,
                           const std::vector<tavrin::SceneVertex>& read, bool hasNormal,
                           bool hasV) {
  ASSERT_EQ(read.size(), built.size());
  for (std::size_t i = 0; i < built.size(); ++i) {
    // Labels any failure with the vertex index.
    SCOPED_TRACE(i);
    EXPECT_EQ(read[i].position.x, built[i].x);
    EXPECT_EQ(read[i].position.y, built[i].y);
    EXPECT_EQ(read[i].position.z, built[i].z);
    EXPECT_EQ(read[i].normal.z, hasNormal ? built[i].nz : 0.0f);
    EXPECT_EQ(read[i].uv.u, built[i].u);
    EXPECT_EQ(read[i].uv.v, hasV ? built[i].v : 0.0f);
  }
}

// Vertices with different values everywhere, so that a field read from the wrong offset shows.
std::vector<GeometryVertex> DistinctVertices() {
  // Each normal here has unit length, for example 0.6 squared plus 0.8 squared is 1.
  return {{-1.5f, -0.25f, 0.5f, 0.0f, 0.6f, 0.8f, 0.125f, 0.875f},
          {1.25f, -1.0f, 0.75f, 0.6f, 0.0f, 0.8f, 0.9375f, 0.8125f},
          {0.5f, 2.0f, -0.5f, 0.8f, 0.6f, 0.0f, 0.5f, 0.0625f}};
}

// hasNormal and hasV default to true. A case sets them false when its format stores no normal or
// only one texture coordinate.
struct VertexFormatCase {
  const char* name;
  std::uint8_t type;
  std::uint32_t format;
  bool hasNormal = true;
  bool hasV = true;
};

class VertexFormatTest : public ::testing::TestWithParam<VertexFormatCase> {};

TEST_P(VertexFormatTest, ReadsEachVertexAsStored) {
  const VertexFormatCase& c = GetParam();
  MeshVisualShape mesh;
  mesh.type = c.type;
  mesh.vertexFormat = c.format;
  mesh.vertices = DistinctVertices();
  // One triangle over the three vertices. The test expects the indices to come back unchanged.
  mesh.indices = {0, 1, 2};
  const auto result = Read(GeometryModel(ids::kHierarchy, {MeshVisual(mesh)}));
  ASSERT_TRUE(result.Ok()) << English(result);
  ASSERT_EQ(result.scene.meshes.size(), 1u);
  ExpectVerticesAsBuilt(mesh.vertices, result.scene.meshes[0].vertices, c.hasNormal, c.hasV);
  EXPECT_EQ(result.scene.meshes[0].indices, (std::vector<std::uint32_t>{0, 1, 2}));
}

// Plain formats are paired with the plain mesh type, and skinned format ids with the skinned type.
// The plain counts 1 to 4 are also accepted as skinned formats.
INSTANTIATE_TEST_SUITE_P(
    Formats, VertexFormatTest,
    ::testing::Values(
        VertexFormatCase{"PositionNormalTex", ids::kNormal, 0x112},
        VertexFormatCase{"WithDiffuse", ids::kNormal, 0x152},
        VertexFormatCase{"WithDiffuseSpecular", ids::kNormal, 0x1D2},
        VertexFormatCase{"TwoTextureSets", ids::kNormal, 0x212},
        VertexFormatCase{"ThreeFloatTexSet", ids::kNormal, 0x10112},
        VertexFormatCase{"OneFloatTexSet", ids::kNormal, 0x30112, true, false},
        VertexFormatCase{"BlendWeights", ids::kNormal, 0x118},
        VertexFormatCase{"Skinned1L", ids::kSkinnedStatic, ids::kSkinned1L},
        VertexFormatCase{"Skinned2L", ids::kSkinnedStatic, ids::kSkinned2L},
        VertexFormatCase{"Skinned3W", ids::kSkinnedStatic, ids::kSkinned3W},
        VertexFormatCase{"Skinned4W", ids::kSkinnedStatic, ids::kSkinned4W},
        VertexFormatCase{"Skinned1Plain", ids::kSkinnedStatic, 1},
        VertexFormatCase{"Skinned2Plain", ids::kSkinnedStatic, 2},
        VertexFormatCase{"Skinned3Plain", ids::kSkinnedStatic, 3},
        VertexFormatCase{"Skinned4Plain", ids::kSkinnedStatic, 4}),
    [](const auto& info) { return std::string(info.param.name); });

// A format without texture coordinates reads (0, 0) for every vertex.
TEST(ModelSceneTest, FormatWithoutTexCoordsReadsZeroUv) {
  // This is a quad with the default texture, using the format that the comment above describes.
  MeshVisualShape mesh = QuadMesh(ids::kNormal, 0x012);
  const auto result = Read(GeometryModel(ids::kHierarchy, {MeshVisual(mesh)}));
  ASSERT_TRUE(result.Ok()) << English(result);
  for (const auto& v : result.scene.meshes[0].vertices) {
    EXPECT_EQ(v.uv.u, 0.0f);
    EXPECT_EQ(v.uv.v, 0.0f);
  }
}

struct ModelTypeCase {
  const char* name;
  std::uint8_t type;
  std::uint32_t format;
};

class MeshTypeTest : public ::testing::TestWithParam<ModelTypeCase> {};

// Each mesh type as a child of a hierarchy and as a model of its own; progressive ones keep
// only their full detail (the first window: two triangles of the three stored).
TEST_P(MeshTypeTest, ReadsTheFullDetailMesh) {
  const ModelTypeCase& c = GetParam();
  const MeshVisualShape mesh = QuadMesh(c.type, c.format, "trees\\bark");
  // The same mesh is read once as a hierarchy's only child and once as the whole model. In both
  // cases childIndex is expected to be 0.
  for (const Bytes& model : {GeometryModel(ids::kHierarchy, {MeshVisual(mesh)}), MeshVisual(mesh)}) {
    const auto result = Read(model);
    ASSERT_TRUE(result.Ok()) << English(result);
    ASSERT_EQ(result.scene.meshes.size(), 1u);
    const tavrin::SceneMesh& read = result.scene.meshes[0];
    EXPECT_EQ(read.childIndex, 0u);
    EXPECT_EQ(read.texture, "trees\\bark");
    EXPECT_EQ(read.shader, "models\\model");
    EXPECT_EQ(read.vertices.size(), 4u);
    // These indices are the two triangles of the quad, sharing the edge from 0 to 2.
    EXPECT_EQ(read.indices, (std::vector<std::uint32_t>{0, 1, 2, 0, 2, 3}));
  }
}

// The skinned types are given skinned vertex formats, because a plain format in a skinned mesh is
// refused. The case PlainVerticesInSkinnedMesh shows this.
INSTANTIATE_TEST_SUITE_P(
    Types, MeshTypeTest,
    ::testing::Values(ModelTypeCase{"Normal", ids::kNormal, ids::kFvfPositionNormalTex1},
                      ModelTypeCase{"Progressive", ids::kProgressive, ids::kFvfPositionNormalTex1},
                      ModelTypeCase{"TreeStatic", ids::kTreeStatic, ids::kFvfPositionNormalTex1},
                      ModelTypeCase{"TreeProgressive", ids::kTreeProgressive,
                                    ids::kFvfPositionNormalTex1},
                      ModelTypeCase{"SkinnedStatic", ids::kSkinnedStatic, ids::kSkinned2L},
                      ModelTypeCase{"SkinnedProgressive", ids::kSkinnedProgressive,
                                    ids::kSkinned4W}),
    [](const auto& info) { return std::string(info.param.name); });

class HierarchyTypeTest : public ::testing::TestWithParam<ModelTypeCase> {};

// Every type that holds children reads each child, numbered as the editor numbers them.
TEST_P(HierarchyTypeTest, ReadsEveryChildInOrder) {
  const ModelTypeCase& c = GetParam();
  // Skeleton types get skinned children and a bone-names tail. The other types get plain children,
  // no tail, and must read no bones.
  const bool skinned = c.type == ids::kSkeletonAnimated || c.type == ids::kSkeletonRigid;
  const std::uint8_t childType = skinned ? ids::kSkinnedStatic : ids::kNormal;
  const std::uint32_t format = skinned ? ids::kSkinned1L : ids::kFvfPositionNormalTex1;
  const Bytes tail = skinned ? BoneNamesChunk({{"root", ""}, {"spine", "root"}}) : Bytes{};
  const auto result = Read(GeometryModel(
      c.type,
      {MeshVisual(QuadMesh(childType, format, "a\\zero")),
       MeshVisual(QuadMesh(childType, format, "a\\one")),
       MeshVisual(QuadMesh(childType, format, "a\\two"))},
      tail));
  ASSERT_TRUE(result.Ok()) << English(result);
  ASSERT_EQ(result.scene.meshes.size(), 3u);
  const char* names[] = {"a\\zero", "a\\one", "a\\two"};
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(result.scene.meshes[i].childIndex, i);
    EXPECT_EQ(result.scene.meshes[i].texture, names[i]);
  }
  if (skinned) {
    ASSERT_EQ(result.scene.bones.size(), 2u);
    EXPECT_EQ(result.scene.bones[0].name, "root");
    // A bone's parent is an index into the bones list, and -1 marks a root.
    EXPECT_EQ(result.scene.bones[0].parent, -1);
    EXPECT_EQ(result.scene.bones[1].parent, 0);
  } else {
    EXPECT_TRUE(result.scene.bones.empty());
  }
}

INSTANTIATE_TEST_SUITE_P(
    Types, HierarchyTypeTest,
    ::testing::Values(ModelTypeCase{"Hierarchy", ids::kHierarchy, 0},
                      ModelTypeCase{"Lod", ids::kLod, 0},
                      ModelTypeCase{"SkeletonAnimated", ids::kSkeletonAnimated, 0},
                      ModelTypeCase{"SkeletonRigid", ids::kSkeletonRigid, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// A child that is itself a hierarchy: its meshes carry the number of the editor's field for
// that child, and the children after it keep their own numbers.
TEST(ModelSceneTest, NestedHierarchyMeshesCarryTheirTopLevelChildNumber) {
  // An inner hierarchy holding two meshes, used as the middle child of the outer model.
  const Bytes nested = HierarchyVisual(
      ids::kHierarchy, {MeshVisual(QuadMesh(ids::kNormal, 0x112, "n\\first")),
                        MeshVisual(QuadMesh(ids::kProgressive, 0x112, "n\\second"))});
  // The editor needs a texture chunk second in every child: the nested hierarchy has one too.
  const Bytes nestedWithTexture =
      Concat({VisualHeaderChunk(ids::kHierarchy), TextureChunk("n\\own", "models\\model"),
              Bytes(nested.begin() + 52, nested.end())});
  // The nested part sits between two plain children, so the flattened mesh list has four entries.
  const auto result =
      Read(GeometryModel(ids::kHierarchy, {MeshVisual(QuadMesh(ids::kNormal, 0x112, "top\\zero")),
                                           nestedWithTexture,
                                           MeshVisual(QuadMesh(ids::kNormal, 0x112, "top\\two"))}));
  ASSERT_TRUE(result.Ok()) << English(result);
  ASSERT_EQ(result.scene.meshes.size(), 4u);
  EXPECT_EQ(result.scene.meshes[0].childIndex, 0u);
  EXPECT_EQ(result.scene.meshes[1].texture, "n\\first");
  // Both nested meshes take the outer number 1. The last child keeps 2 even though it is the
  // fourth mesh read.
  EXPECT_EQ(result.scene.meshes[1].childIndex, 1u);
  EXPECT_EQ(result.scene.meshes[2].texture, "n\\second");
  EXPECT_EQ(result.scene.meshes[2].childIndex, 1u);
  EXPECT_EQ(result.scene.meshes[3].texture, "top\\two");
  EXPECT_EQ(result.scene.meshes[3].childIndex, 2u);
}

// The editor's load of the same file: child N's texture field is mesh N's texture, and the
// model saves byte for byte (the geometry rides in each child's opaque bytes).
TEST(ModelSceneTest, ChildNumbersMatchTheEditorsTextureFields) {
  // Three children of mixed skinned types, with a full tail. The tail must also survive the
  // editor's save unchanged.
  const Bytes bytes = GeometryModel(
      ids::kSkeletonAnimated,
      {MeshVisual(QuadMesh(ids::kSkinnedStatic, ids::kSkinned1L, "act\\head")),
       MeshVisual(QuadMesh(ids::kSkinnedProgressive, ids::kSkinned2L, "act\\body")),
       MeshVisual(QuadMesh(ids::kSkinnedStatic, ids::kSkinned3W, "act\\hands"))},
      FullTail());
  test_support::ScratchFolder folder;
  const std::string path = folder.File("actor.ogf");
  WriteFile(path, bytes);
  TOGFFile model;
  // The Result converts to true on success and carries its problems for the failure text.
  const tavrin::Result loaded = model.LoadFromFile(path);
  ASSERT_TRUE(loaded) << messages::Render(loaded.problems, messages::Language::kEnglish, "\n");
  const auto result = tavrin::ReadModelSceneFile(path);
  ASSERT_TRUE(result.Ok()) << English(result);
  // There is one scene mesh per editor child here, because no child is nested.
  ASSERT_EQ(result.scene.meshes.size(), static_cast<std::size_t>(model.ChildCount()));
  for (const tavrin::SceneMesh& mesh : result.scene.meshes) {
    // childIndex is used directly as the editor's child number for the texture and shader fields.
    EXPECT_EQ(mesh.texture, model.GetTexture(static_cast<int>(mesh.childIndex)));
    EXPECT_EQ(mesh.shader, model.GetShader(static_cast<int>(mesh.childIndex)));
  }
  // Three bones are expected from FullTail's names chunk.
  EXPECT_EQ(result.scene.bones.size(), 3u);
  const std::string saved = folder.File("saved.ogf");
  ASSERT_TRUE(model.SaveToFile(saved));
  // Saving after a load must reproduce the file byte for byte.
  EXPECT_EQ(ReadFile(saved), bytes);
}

// What a real model may hold and is still drawn: a child without a texture chunk, a
// triangle of no area, a mesh without triangles.
TEST(ModelSceneTest, DrawsOddButValidChildren) {
  MeshVisualShape untextured = QuadMesh(ids::kNormal, 0x112);
  untextured.withTexture = false;
  MeshVisualShape flat = QuadMesh(ids::kNormal, 0x112);
  flat.indices = {0, 1, 1, 0, 1, 2};
  MeshVisualShape empty = QuadMesh(ids::kNormal, 0x112);
  empty.indices.clear();
  const auto result = Read(
      GeometryModel(ids::kHierarchy, {MeshVisual(untextured), MeshVisual(flat), MeshVisual(empty)}));
  ASSERT_TRUE(result.Ok()) << English(result);
  ASSERT_EQ(result.scene.meshes.size(), 3u);
  // A child without a texture chunk reads an empty texture name instead of being refused.
  EXPECT_EQ(result.scene.meshes[0].texture, "");
  // Degenerate triangles such as 0,1,1 are kept as stored.
  EXPECT_EQ(result.scene.meshes[1].indices, (std::vector<std::uint32_t>{0, 1, 1, 0, 1, 2}));
  // A mesh with no indices still appears in the scene.
  EXPECT_TRUE(result.scene.meshes[2].indices.empty());
}

TEST(ModelSceneTest, BonesFindParentsByNameAndNeverLoop) {
  // "spine" names a parent declared after it, so parents are found by name and not by position.
  // "nobody" matches no bone. a and b point at each other, and "self" points at itself.
  const Bytes tail = BoneNamesChunk(
      {{"spine", "root"}, {"root", ""}, {"lost", "nobody"}, {"a", "b"}, {"b", "a"}, {"self", "self"}});
  const auto result = Read(GeometryModel(
      ids::kSkeletonRigid, {MeshVisual(QuadMesh(ids::kSkinnedStatic, ids::kSkinned1L))}, tail));
  ASSERT_TRUE(result.Ok()) << English(result);
  const auto& bones = result.scene.bones;
  ASSERT_EQ(bones.size(), 6u);
  // spine's parent "root" is index 1, and root and "lost" are roots.
  EXPECT_EQ(bones[0].parent, 1);
  EXPECT_EQ(bones[1].parent, -1);
  EXPECT_EQ(bones[2].parent, -1);
  // The loop a -> b -> a is broken at one of its bones, and "self" is a root.
  EXPECT_TRUE((bones[3].parent == 4) != (bones[4].parent == 3));
  EXPECT_EQ(bones[5].parent, -1);
}

// form is compared with Problem::Is. chunk is the path that must follow "Chunk " in the English
// text.
struct RefusedCase {
  const char* name;
  Bytes model;
  const char* chunk;  // the place the message names
  const messages::MessageForm* form;
};

// Wraps one mesh as the only child of a hierarchy, which is why most messages name
// OGF_CHILDREN[0].
Bytes OneChild(const MeshVisualShape& mesh) {
  return GeometryModel(ids::kHierarchy, {MeshVisual(mesh)});
}

MeshVisualShape Quad() { return QuadMesh(ids::kNormal, 0x112); }

// Each case damages a valid model in one place only, so exactly one refusal is expected.
std::vector<RefusedCase> RefusedCases() {
  std::vector<RefusedCase> cases;
  {
    MeshVisualShape m = Quad();
    // The quad has four vertices, numbered 0 to 3, so index 4 points one past the last.
    m.indices[4] = 4;
    cases.push_back({"IndexPastVertexCount", OneChild(m), "OGF_CHILDREN[0] OGF_INDICES",
                     &tavrin::kSceneIndexPastVertices});
  }
  {
    MeshVisualShape m = Quad();
    // Five vertices are declared while the chunk holds four.
    m.declaredVertexCount = 5;
    cases.push_back({"VertexCountPastChunk", OneChild(m), "OGF_CHILDREN[0] OGF_VERTICES",
                     &tavrin::kSceneChunkCutShort});
  }
  {
    MeshVisualShape m = Quad();
    // The largest count is reported like any other count too large for the chunk.
    m.declaredVertexCount = 0xFFFFFFFF;
    cases.push_back({"HugeVertexCount", OneChild(m), "OGF_CHILDREN[0] OGF_VERTICES",
                     &tavrin::kSceneChunkCutShort});
  }
  {
    MeshVisualShape m = Quad();
    // A very large index count gets the same cut-short message.
    m.declaredIndexCount = 0x80000000;
    cases.push_back({"IndexCountPastChunk", OneChild(m), "OGF_CHILDREN[0] OGF_INDICES",
                     &tavrin::kSceneChunkCutShort});
  }
  {
    MeshVisualShape m = Quad();
    // Five indices are not a whole number of triangles.
    m.indices.pop_back();
    cases.push_back({"IndexCountNotTriangles", OneChild(m), "OGF_CHILDREN[0] OGF_INDICES",
                     &tavrin::kSceneIndexCountNotTriangles});
  }
  {
    MeshVisualShape m = Quad();
    m.vertexFormat = 0x36154C80;  // a skinned number no model uses
    cases.push_back({"UnknownVertexFormat", OneChild(m), "OGF_CHILDREN[0] OGF_VERTICES",
                     &tavrin::kSceneVertexFormatUnknown});
  }
  {
    MeshVisualShape m = Quad();
    m.vertexFormat = 0x104;  // transformed positions
    cases.push_back({"ScreenSpaceVertices", OneChild(m), "OGF_CHILDREN[0] OGF_VERTICES",
                     &tavrin::kSceneVertexFormatUnknown});
  }
  {
    // A skinned mesh with a plain format, and next a plain mesh with a skinned format. Both are
    // refused as unknown formats.
    MeshVisualShape m = QuadMesh(ids::kSkinnedStatic, 0x112);
    cases.push_back({"PlainVerticesInSkinnedMesh", OneChild(m), "OGF_CHILDREN[0] OGF_VERTICES",
                     &tavrin::kSceneVertexFormatUnknown});
  }
  {
    MeshVisualShape m = QuadMesh(ids::kNormal, ids::kSkinned2L);
    cases.push_back({"SkinnedVerticesInPlainMesh", OneChild(m), "OGF_CHILDREN[0] OGF_VERTICES",
                     &tavrin::kSceneVertexFormatUnknown});
  }
  {
    MeshVisualShape m = Quad();
    // One non-number coordinate is enough to refuse the mesh.
    m.vertices[2].y = std::numeric_limits<float>::quiet_NaN();
    cases.push_back({"PositionNotANumber", OneChild(m), "OGF_CHILDREN[0] OGF_VERTICES",
                     &tavrin::kSceneVertexNotFinite});
  }
  {
    MeshVisualShape m = QuadMesh(ids::kProgressive, 0x112);
    // Three triangles starting at index 1 need indices 1 to 9. The mesh stores nine indices, 0 to
    // 8, so the window ends one past them.
    m.windows[0].triangles = 3;
    m.windows[0].firstIndex = 1;
    cases.push_back({"WindowPastIndices", OneChild(m), "OGF_CHILDREN[0] OGF_SWIDATA",
                     &tavrin::kSceneSlideWindowPast});
  }
  {
    MeshVisualShape m = QuadMesh(ids::kProgressive, 0x112);
    // With no windows the chunk is not written at all, which gives chunk-missing.
    m.windows.clear();
    cases.push_back({"ProgressiveWithoutWindows", OneChild(m), "OGF_CHILDREN[0] OGF_SWIDATA",
                     &tavrin::kSceneChunkMissing});
    // An empty windows chunk is added, so the chunk is present but holds no window. This gets a
    // different message.
    const Bytes noWindow = Concat({MeshVisual(m), SlideWindowsChunk({})});
    cases.push_back({"ZeroWindows", GeometryModel(ids::kHierarchy, {noWindow}),
                     "OGF_CHILDREN[0] OGF_SWIDATA", &tavrin::kSceneNoSlideWindow});
  }
  {
    // The child has a header and indices but no vertex chunk.
    const Bytes noVertices = Concat({VisualHeaderChunk(ids::kNormal), IndicesChunk(QuadIndices())});
    cases.push_back({"NoVertices", GeometryModel(ids::kHierarchy, {noVertices}),
                     "OGF_CHILDREN[0] OGF_VERTICES", &tavrin::kSceneChunkMissing});
  }
  // A model type the reader does not know is refused at the top header.
  cases.push_back({"UnknownModelType", GeometryModel(42, {MeshVisual(Quad())}), "OGF_HEADER",
                   &tavrin::kSceneModelTypeUnknown});
  // A particle effect is refused as a whole model and also as a child. The child's path appears in
  // the second message.
  cases.push_back({"ParticleEffect", MeshVisual(QuadMesh(ids::kParticleEffect, 0x112)),
                   "OGF_HEADER", &tavrin::kSceneModelTypeNoGeometry});
  cases.push_back({"ParticleGroupChild",
                   GeometryModel(ids::kHierarchy, {MeshVisual(QuadMesh(ids::kParticleGroup, 0x112))}),
                   "OGF_CHILDREN[0] OGF_HEADER", &tavrin::kSceneModelTypeNoGeometry});
  {
    MeshVisualShape m = Quad();
    // Format version 3 is refused at the header.
    m.formatVersion = 3;
    cases.push_back({"FormatVersion3", MeshVisual(m), "OGF_HEADER", &tavrin::kSceneFormatVersion});
  }
  {
    Bytes model = GeometryModel(ids::kHierarchy, {MeshVisual(Quad()), MeshVisual(Quad())});
    const ModelLayout layout = LayoutOf(ModelShape{});
    // The second child's size field, made to reach past the children chunk.
    const std::size_t secondChild = layout.childrenAt + 8 + 8 + MeshVisual(Quad()).size();
    byte_utils::WriteU32LE(model.data() + secondChild + 4, 100000);
    cases.push_back({"ChildPastChildren", model, "OGF_CHILDREN[1]", &tavrin::kSceneChunkPastEnd});
  }
  // The header chunk holds only 4 bytes, which is too few for a header.
  cases.push_back({"HeaderCutShort", Concat({Chunk(1, Bytes{4, 0, 0, 0}), Chunk(9, {})}), "OGF_HEADER",
                   &tavrin::kSceneChunkCutShort});
  // A file with no header chunk at all.
  cases.push_back({"NoHeader", Chunk(9, {}), "OGF_HEADER", &tavrin::kSceneChunkMissing});
  cases.push_back({"HierarchyWithoutChildren", VisualHeaderChunk(ids::kHierarchy),
                   "OGF_CHILDREN", &tavrin::kSceneChunkMissing});
  {
    Bytes deep = MeshVisual(Quad());
    // The loop runs kMaxChildDepth + 1 times, which wraps the mesh one level deeper than the
    // limit.
    for (int level = 0; level <= tavrin::kMaxChildDepth; ++level) {
      deep = HierarchyVisual(ids::kHierarchy, {deep});
    }
    cases.push_back({"NestedTooDeep", deep, "OGF_CHILDREN[0] OGF_CHILDREN[0]",
                     &tavrin::kSceneNestedTooDeep});
  }
  {
    // The texture chunk's text has no terminating zero byte.
    const Bytes badTexture = Concat({VisualHeaderChunk(ids::kNormal), Chunk(2, Payload("no zero")),
                                     VerticesChunk(0x112, QuadVertices()), IndicesChunk(QuadIndices())});
    cases.push_back({"TextureWithoutZero", GeometryModel(ids::kHierarchy, {badTexture}),
                     "OGF_CHILDREN[0] OGF_TEXTURE", &tavrin::kSceneStringNoZero});
  }
  {
    Bytes bones;
    PutU32(bones, 1000);
    PutString(bones, "root");
    // The chunk declares 1000 bone names but holds only one.
    cases.push_back({"BoneCountPastChunk",
                     GeometryModel(ids::kSkeletonAnimated,
                                   {MeshVisual(QuadMesh(ids::kSkinnedStatic, ids::kSkinned1L))},
                                   Chunk(13, bones)),
                     "OGF_S_BONE_NAMES", &tavrin::kSceneChunkCutShort});
  }
  return cases;
}

class RefusedGeometryTest : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(RefusedGeometryTest, NamesTheChunkAndKeepsNothing) {
  const RefusedCase& c = GetParam();
  const auto result = Read(c.model);
  // A refusal gives a single problem that names the chunk path, and leaves both meshes and bones
  // empty.
  ASSERT_FALSE(result.Ok());
  ASSERT_EQ(result.problems.size(), 1u) << English(result);
  EXPECT_TRUE(result.problems[0].Is(*c.form)) << English(result);
  EXPECT_NE(English(result).find(std::string("Chunk ") + c.chunk), std::string::npos)
      << English(result);
  EXPECT_TRUE(result.scene.meshes.empty());
  EXPECT_TRUE(result.scene.bones.empty());
}

INSTANTIATE_TEST_SUITE_P(Damage, RefusedGeometryTest, ::testing::ValuesIn(RefusedCases()),
                         [](const auto& info) { return std::string(info.param.name); });

// Every cut of a good model is refused or read, never read past its end (the sanitizers watch).
TEST(ModelSceneTest, EveryTruncationIsRefusedOrRead) {
  // Skinned progressive, nested and bone chunks are all included, so cuts fall inside each kind of
  // chunk.
  const Bytes model = GeometryModel(
      ids::kSkeletonAnimated,
      {MeshVisual(QuadMesh(ids::kSkinnedProgressive, ids::kSkinned4W)),
       HierarchyVisual(ids::kHierarchy, {MeshVisual(QuadMesh(ids::kProgressive, 0x112))})},
      BoneNamesChunk({{"root", ""}}));
  // The uncut model must read, so any refusal below comes from the cut.
  ASSERT_TRUE(Read(model).Ok());
  // Every prefix from empty up to one byte short of the whole model is tried.
  for (std::size_t length = 0; length < model.size(); ++length) {
    const Bytes cut(model.begin(), model.begin() + static_cast<std::ptrdiff_t>(length));
    const auto result = Read(cut);
    // A prefix that happens to read is accepted. A refused one must give exactly one problem and
    // no meshes.
    if (!result.Ok()) {
      EXPECT_EQ(result.problems.size(), 1u) << length;
      EXPECT_TRUE(result.scene.meshes.empty()) << length;
    }
  }
}

TEST(ModelSceneTest, UnreadableFileIsNamedWithTheSystemsReason) {
  test_support::ScratchFolder folder;
  // The message must name the missing file.
  const auto result = tavrin::ReadModelSceneFile(folder.File("missing.ogf"));
  ASSERT_EQ(result.problems.size(), 1u);
  EXPECT_TRUE(result.problems[0].Is(tavrin::kSceneFileUnreadable));
  EXPECT_NE(English(result).find("missing.ogf"), std::string::npos);
}

}  // namespace

namespace {

// Every refusal speaks both languages with the same placeholders.
TEST(ModelSceneTest, EveryMessageFormIsWhole) {
  // MessageFormProblem returns "" for a form whose two languages agree. Otherwise the failure
  // shows the English text.
  for (const messages::MessageForm* form : messages::AllMessageForms()) {
    EXPECT_EQ(messages::MessageFormProblem(*form), "") << form->Text(messages::Language::kEnglish);
  }
}

}  // namespace
