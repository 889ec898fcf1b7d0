#pragma once
// Models with geometry, built in memory: meshes in every vertex format and every model type
// the geometry reader knows, hierarchies of them (nested too), skeletons with their bones.
// A model built by GeometryModel has the layout the editor loads (header, description,
// children, each child's header and texture first), so both reads can be tried on one file.
#include <algorithm>
#include <bit>
#include <cstdint>
#include <string>
#include <vector>

#include "ogf_builder.h"

namespace ogf_testing {

// The format's numbers, spelt out here so that a test of the reader does not take them from it.
namespace geometry_ids {
inline constexpr std::uint8_t kNormal = 0, kHierarchy = 1, kProgressive = 2, kSkeletonAnimated = 3,
                              kSkinnedProgressive = 4, kSkinnedStatic = 5, kLod = 6,
                              kTreeStatic = 7, kParticleEffect = 8, kParticleGroup = 9,
                              kSkeletonRigid = 10, kTreeProgressive = 11;
inline constexpr std::uint32_t kFvfPositionNormalTex1 = 0x112;  // XYZ | NORMAL | TEX1
inline constexpr std::uint32_t kSkinned1L = 0x12071980, kSkinned2L = 0x240E3300,
                               kSkinned3W = 0x481C6600, kSkinned4W = 0x5A237F80;
}  // namespace geometry_ids

struct GeometryVertex {
  float x = 0, y = 0, z = 0;
  float nx = 0, ny = 0, nz = 1;
  float u = 0, v = 0;
};

struct SlideWindowShape {
  std::uint32_t firstIndex = 0;
  std::uint16_t triangles = 0;
  std::uint16_t vertices = 0;
};

struct MeshVisualShape {
  std::uint8_t type = geometry_ids::kNormal;
  std::uint8_t formatVersion = 4;
  std::uint32_t vertexFormat = geometry_ids::kFvfPositionNormalTex1;
  bool withTexture = true;
  std::string texture = "act\\act_face";
  std::string shader = "models\\model";
  std::vector<GeometryVertex> vertices;
  std::vector<std::uint16_t> indices;
  std::vector<SlideWindowShape> windows;  // written (OGF_SWIDATA) when not empty
  // The vertex count written, when it is not to be the vertices' number.
  std::optional<std::uint32_t> declaredVertexCount;
  std::optional<std::uint32_t> declaredIndexCount;
};

inline void PutU16(Bytes& out, std::uint16_t v) {
  out.push_back(static_cast<std::uint8_t>(v));
  out.push_back(static_cast<std::uint8_t>(v >> 8));
}

inline void PutFloat(Bytes& out, float v) { PutU32(out, std::bit_cast<std::uint32_t>(v)); }

// The 44-byte header: version, type, shader id, then a box and a sphere the reader skips.
inline Bytes VisualHeaderChunk(std::uint8_t type, std::uint8_t version = 4) {
  Bytes payload = {version, type, 0, 0};
  payload.resize(44, 0);
  return Chunk(1, payload);
}

inline void PutPositionAndNormal(Bytes& out, const GeometryVertex& v) {
  PutFloat(out, v.x);
  PutFloat(out, v.y);
  PutFloat(out, v.z);
  PutFloat(out, v.nx);
  PutFloat(out, v.ny);
  PutFloat(out, v.nz);
}

// One skinned vertex: `links` bones (numbers 0, 1, ...), tangent and binormal as zeros,
// weights that share the vertex evenly.
inline void PutSkinnedVertex(Bytes& out, const GeometryVertex& v, int links) {
  if (links > 1) {
    for (int bone = 0; bone < links; ++bone) PutU16(out, static_cast<std::uint16_t>(bone));
  }
  PutPositionAndNormal(out, v);
  for (int i = 0; i < 6; ++i) PutFloat(out, 0.0f);  // tangent, binormal
  for (int w = 0; w + 1 < links; ++w) PutFloat(out, 1.0f / static_cast<float>(links));
  PutFloat(out, v.u);
  PutFloat(out, v.v);
  if (links == 1) PutU32(out, 0);  // the one bone's number comes last
}

inline int SkinnedLinks(std::uint32_t format) {
  switch (format) {
    case geometry_ids::kSkinned1L: case 1: return 1;
    case geometry_ids::kSkinned2L: case 2: return 2;
    case geometry_ids::kSkinned3W: case 3: return 3;
    case geometry_ids::kSkinned4W: case 4: return 4;
    default: return 0;
  }
}

// One plain vertex in a flexible vertex format: blend weights, point size and colours as
// filler, the first texture set holding (u, v) (or u alone) and further sets zeros.
inline void PutPlainVertex(Bytes& out, const GeometryVertex& v, std::uint32_t fvf) {
  PutFloat(out, v.x);
  PutFloat(out, v.y);
  PutFloat(out, v.z);
  const std::uint32_t position = fvf & 0xE;
  if (position > 2) {
    for (std::uint32_t b = 0; b < (position - 2) / 2; ++b) PutFloat(out, 0.25f);
  }
  if (fvf & 0x10) {
    PutFloat(out, v.nx);
    PutFloat(out, v.ny);
    PutFloat(out, v.nz);
  }
  if (fvf & 0x20) PutFloat(out, 1.0f);
  if (fvf & 0x40) PutU32(out, 0xFF808080);
  if (fvf & 0x80) PutU32(out, 0xFF000000);
  // A format with more than eight sets is no format: its vertices are written with eight.
  const std::uint32_t sets = std::min<std::uint32_t>((fvf & 0xF00) >> 8, 8);
  for (std::uint32_t set = 0; set < sets; ++set) {
    static constexpr int kFloats[4] = {2, 3, 4, 1};
    const int floats = kFloats[(fvf >> (16 + 2 * set)) & 3];
    for (int f = 0; f < floats; ++f) {
      float value = 0.0f;
      if (set == 0 && f == 0) value = v.u;
      if (set == 0 && f == 1) value = v.v;
      PutFloat(out, value);
    }
  }
}

inline Bytes VerticesChunk(std::uint32_t format, const std::vector<GeometryVertex>& vertices,
                           std::optional<std::uint32_t> declaredCount = std::nullopt) {
  Bytes payload;
  PutU32(payload, format);
  PutU32(payload, declaredCount.value_or(static_cast<std::uint32_t>(vertices.size())));
  const int links = SkinnedLinks(format);
  for (const GeometryVertex& v : vertices) {
    if (links > 0) {
      PutSkinnedVertex(payload, v, links);
    } else {
      PutPlainVertex(payload, v, format);
    }
  }
  return Chunk(3, payload);
}

inline Bytes IndicesChunk(const std::vector<std::uint16_t>& indices,
                          std::optional<std::uint32_t> declaredCount = std::nullopt) {
  Bytes payload;
  PutU32(payload, declaredCount.value_or(static_cast<std::uint32_t>(indices.size())));
  for (std::uint16_t i : indices) PutU16(payload, i);
  return Chunk(4, payload);
}

inline Bytes SlideWindowsChunk(const std::vector<SlideWindowShape>& windows) {
  Bytes payload(16, 0);  // reserved
  PutU32(payload, static_cast<std::uint32_t>(windows.size()));
  for (const SlideWindowShape& w : windows) {
    PutU32(payload, w.firstIndex);
    PutU16(payload, w.triangles);
    PutU16(payload, w.vertices);
  }
  return Chunk(6, payload);
}

inline Bytes TextureChunk(const std::string& texture, const std::string& shader) {
  Bytes payload;
  PutString(payload, texture);
  PutString(payload, shader);
  return Chunk(2, payload);
}

// A mesh's chunks, in the order the game's models have them.
inline Bytes MeshVisual(const MeshVisualShape& m) {
  Bytes out = VisualHeaderChunk(m.type, m.formatVersion);
  if (m.withTexture) out = Concat({out, TextureChunk(m.texture, m.shader)});
  out = Concat({out, VerticesChunk(m.vertexFormat, m.vertices, m.declaredVertexCount),
                IndicesChunk(m.indices, m.declaredIndexCount)});
  if (!m.windows.empty()) out = Concat({out, SlideWindowsChunk(m.windows)});
  return out;
}

// A quad in the plane z = `z`, facing the viewer, texture corners at its corners.
inline std::vector<GeometryVertex> QuadVertices(float size = 1.0f, float z = 0.0f) {
  return {{-size, -size, z, 0, 0, 1, 0, 1},
          {size, -size, z, 0, 0, 1, 1, 1},
          {size, size, z, 0, 0, 1, 1, 0},
          {-size, size, z, 0, 0, 1, 0, 0}};
}
inline std::vector<std::uint16_t> QuadIndices() { return {0, 1, 2, 0, 2, 3}; }

// A cube centred on the origin: four vertices and two triangles per face, normals outwards.
inline void CubeGeometry(float half, std::vector<GeometryVertex>& vertices,
                         std::vector<std::uint16_t>& indices) {
  vertices.clear();
  indices.clear();
  static constexpr float kFaces[6][3] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0},
                                         {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
  for (const auto& n : kFaces) {
    // Two axes across the face.
    const float a[3] = {n[1] != 0 || n[2] != 0 ? 1.0f : 0.0f, n[0] != 0 ? 1.0f : 0.0f, 0.0f};
    const float b[3] = {n[1] * a[2] - n[2] * a[1], n[2] * a[0] - n[0] * a[2],
                        n[0] * a[1] - n[1] * a[0]};
    const auto base = static_cast<std::uint16_t>(vertices.size());
    static constexpr float kCorners[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    for (const auto& c : kCorners) {
      GeometryVertex v;
      v.x = half * (n[0] + c[0] * a[0] + c[1] * b[0]);
      v.y = half * (n[1] + c[0] * a[1] + c[1] * b[1]);
      v.z = half * (n[2] + c[0] * a[2] + c[1] * b[2]);
      v.nx = n[0];
      v.ny = n[1];
      v.nz = n[2];
      v.u = (c[0] + 1) / 2;
      v.v = (1 - c[1]) / 2;
      vertices.push_back(v);
    }
    for (std::uint16_t i : {0, 1, 2, 0, 2, 3}) indices.push_back(static_cast<std::uint16_t>(base + i));
  }
}

// A wavy grid of `cells` x `cells` squares (two triangles each), `size` across.
inline void GridGeometry(int cells, float size, std::vector<GeometryVertex>& vertices,
                         std::vector<std::uint16_t>& indices) {
  vertices.clear();
  indices.clear();
  for (int row = 0; row <= cells; ++row) {
    for (int column = 0; column <= cells; ++column) {
      GeometryVertex v;
      v.u = static_cast<float>(column) / static_cast<float>(cells);
      v.v = static_cast<float>(row) / static_cast<float>(cells);
      v.x = (v.u - 0.5f) * size;
      v.y = (0.5f - v.v) * size;
      v.z = 0.05f * size * static_cast<float>(((row + column) % 4) - 2) / 2.0f;
      vertices.push_back(v);
    }
  }
  const int stride = cells + 1;
  for (int row = 0; row < cells; ++row) {
    for (int column = 0; column < cells; ++column) {
      const auto at = static_cast<std::uint16_t>(row * stride + column);
      const auto below = static_cast<std::uint16_t>(at + stride);
      for (int i : {0, 1, 2, 1, 3, 2}) {
        const std::uint16_t corners[4] = {at, static_cast<std::uint16_t>(at + 1), below,
                                          static_cast<std::uint16_t>(below + 1)};
        indices.push_back(corners[i]);
      }
    }
  }
}

// A model of the editor's layout: header of `type`, description, the children (each a visual's
// chunks), then `tail` (bone names and the rest).
inline Bytes GeometryModel(std::uint8_t type, const std::vector<Bytes>& children,
                           const Bytes& tail = {}) {
  Bytes childChunks;
  for (std::size_t i = 0; i < children.size(); ++i) {
    const Bytes child = Chunk(static_cast<std::int32_t>(i), children[i]);
    childChunks.insert(childChunks.end(), child.begin(), child.end());
  }
  return Concat({VisualHeaderChunk(type), Chunk(18, DescPayload(ModelShape{})),
                 Chunk(9, childChunks), tail});
}

// A hierarchy as a child of another: header and children only.
inline Bytes HierarchyVisual(std::uint8_t type, const std::vector<Bytes>& children) {
  Bytes childChunks;
  for (std::size_t i = 0; i < children.size(); ++i) {
    const Bytes child = Chunk(static_cast<std::int32_t>(i), children[i]);
    childChunks.insert(childChunks.end(), child.begin(), child.end());
  }
  return Concat({VisualHeaderChunk(type), Chunk(9, childChunks)});
}

// One textured mesh in format `format` of type `type`; a progressive type gets two windows,
// the full detail first.
inline MeshVisualShape QuadMesh(std::uint8_t type, std::uint32_t format,
                                const std::string& texture = "act\\act_face") {
  MeshVisualShape mesh;
  mesh.type = type;
  mesh.vertexFormat = format;
  mesh.texture = texture;
  mesh.vertices = QuadVertices();
  mesh.indices = QuadIndices();
  const bool progressive = type == geometry_ids::kProgressive ||
                           type == geometry_ids::kTreeProgressive ||
                           type == geometry_ids::kSkinnedProgressive;
  if (progressive) {
    // The index buffer holds the coarse level after the full one, as the windows say.
    mesh.indices.insert(mesh.indices.end(), {0, 1, 2});
    mesh.windows = {{0, 2, 4}, {6, 1, 3}};
  }
  return mesh;
}

}  // namespace ogf_testing
