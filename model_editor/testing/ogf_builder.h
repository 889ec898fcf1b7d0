#pragma once
// Builds OGF model files in memory for tests, benchmarks and fuzz seeds.
// Sizes are computed from the content unless a test overrides them to make a broken file.
#include <cstdint>
#include <cstring>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "byte_utils/little_endian.h"
#include "platform/paths.h"

namespace ogf_testing {

using Bytes = std::vector<std::uint8_t>;

inline void PutU32(Bytes& out, std::uint32_t v) { byte_utils::AppendU32LE(out, v); }

inline void PutString(Bytes& out, const std::string& s) {
  out.insert(out.end(), s.begin(), s.end());
  out.push_back(0);
}

// One chunk: id, payload, and an optional size field that differs from the payload's length.
inline Bytes Chunk(std::int32_t id, const Bytes& payload,
                   std::optional<std::int32_t> declaredSize = std::nullopt) {
  Bytes out;
  PutU32(out, static_cast<std::uint32_t>(id));
  PutU32(out, static_cast<std::uint32_t>(
                  declaredSize.value_or(static_cast<std::int32_t>(payload.size()))));
  out.insert(out.end(), payload.begin(), payload.end());
  return out;
}

inline Bytes Concat(std::initializer_list<Bytes> parts) {
  Bytes out;
  for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

inline Bytes Filled(std::size_t n, std::uint8_t seed) {
  Bytes out(n);
  for (std::size_t i = 0; i < n; ++i) out[i] = static_cast<std::uint8_t>(seed + i * 7);
  return out;
}

struct ChildShape {
  std::string texture = "act\\act_face";
  std::string shader = "models\\model";
  Bytes textureExtra;  // bytes inside the texture chunk after the two strings
  // The child's further chunks: any ids in any order (Concat of Chunk), or bytes that are none.
  Bytes rest = Chunk(3, Filled(32, 0x30));
  // The texture chunk's size field, when it is not to be the payload's length.
  std::optional<std::int32_t> textureDeclaredSize;
};

struct ModelShape {
  std::string sourceFile = "src\\model.object";
  std::string buildName = "builder";
  std::string createName = "creator";
  std::string modifName = "modifier";
  std::vector<ChildShape> children{ChildShape{}};
  Bytes tail = Chunk(13, Filled(16, 0x50));  // any chunks, or bytes that are none
};

// A model with one child per texture name, everything else as the defaults.
inline ModelShape ModelWithTextures(const std::vector<std::string>& textures) {
  ModelShape shape;
  shape.children.clear();
  for (const std::string& texture : textures) {
    ChildShape child;
    child.texture = texture;
    shape.children.push_back(child);
  }
  return shape;
}

inline Bytes DescPayload(const ModelShape& m) {
  Bytes d;
  PutString(d, m.sourceFile);
  PutString(d, m.buildName);
  PutU32(d, 0x11111111);
  PutString(d, m.createName);
  PutU32(d, 0x22222222);
  PutString(d, m.modifName);
  PutU32(d, 0x33333333);
  return d;
}

inline Bytes ChildChunk(int index, const ChildShape& c) {
  Bytes tex;
  PutString(tex, c.texture);
  PutString(tex, c.shader);
  tex.insert(tex.end(), c.textureExtra.begin(), c.textureExtra.end());
  return Chunk(index, Concat({Chunk(1, Filled(44, static_cast<std::uint8_t>(0x80 + index))),
                              Chunk(2, tex, c.textureDeclaredSize), c.rest}));
}

inline Bytes ChildrenPayload(const ModelShape& m) {
  Bytes children;
  for (std::size_t i = 0; i < m.children.size(); ++i) {
    Bytes c = ChildChunk(static_cast<int>(i), m.children[i]);
    children.insert(children.end(), c.begin(), c.end());
  }
  return children;
}

// A well-formed model: header chunk, description chunk, children chunk, tail.
inline Bytes BuildModel(const ModelShape& m = {}) {
  return Concat({Chunk(1, Filled(44, 0x01)), Chunk(18, DescPayload(m)),
                 Chunk(9, ChildrenPayload(m)), m.tail});
}

// Offsets of the parts of a file made by BuildModel, for tests that patch or expect positions.
struct ModelLayout {
  std::size_t childrenAt = 0;          // header of the children chunk
  std::vector<std::size_t> childAt;    // header of each child's chunk
  std::vector<std::size_t> textureAt;  // header of each child's texture chunk
  std::size_t tailAt = 0;              // first byte after the children chunk
};

inline ModelLayout LayoutOf(const ModelShape& m) {
  ModelLayout layout;
  layout.childrenAt = 52 + 8 + DescPayload(m).size();
  std::size_t at = layout.childrenAt + 8;
  for (std::size_t i = 0; i < m.children.size(); ++i) {
    layout.childAt.push_back(at);
    layout.textureAt.push_back(at + 8 + 52);
    at += ChildChunk(static_cast<int>(i), m.children[i]).size();
  }
  layout.tailAt = at;
  return layout;
}

// `path` is path bytes as the programs hold them (UTF-8 on Windows, where a narrow file name
// would be read in the ANSI code page).
inline void WriteFile(const std::string& path, const Bytes& bytes) {
  std::ofstream out(platform::PathFromUtf8(path), std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
}

inline Bytes ReadFile(const std::string& path) {
  std::ifstream in(platform::PathFromUtf8(path), std::ios::binary);
  return Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

}  // namespace ogf_testing
