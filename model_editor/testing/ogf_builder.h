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
  // Bone names: none (a zero count), then bytes the readers step over.
  Bytes tail = Chunk(13, Concat({Bytes(4, 0), Filled(12, 0x50)}));
  // The model header's 44 bytes; by default a pattern, whose first byte (the format version)
  // is 1. GameHeader() gives one the game loads.
  Bytes header = Filled(44, 0x01);
};

// A model header as the game's models have it: format version 4, the given model type.
inline Bytes GameHeader(std::uint8_t version = 4, std::uint8_t type = 3) {
  Bytes header = Filled(44, 0x01);
  header[0] = version;
  header[1] = type;
  return header;
}

// The chunks after the children that hold user data, motion references, the LOD reference
// and bone names, in the forms models store them.
inline Bytes Payload(const std::string& raw) { return Bytes(raw.begin(), raw.end()); }

inline Bytes UserDataChunk(const std::string& text) {
  Bytes payload;
  PutString(payload, text);
  return Chunk(17, payload);
}

// User data without the zero most models end it with, as some models of public mods store
// it; the game reads the chunk's bytes as the text either way.
inline Bytes UserDataChunkWithoutZero(const std::string& text) { return Chunk(17, Payload(text)); }

// Chunk 19: one comma-separated string.
inline Bytes MotionRefsChunk(const std::string& list) {
  Bytes payload;
  PutString(payload, list);
  return Chunk(19, payload);
}

// Chunk 24: a count, then the names.
inline Bytes MotionRefs2Chunk(const std::vector<std::string>& names) {
  Bytes payload;
  PutU32(payload, static_cast<std::uint32_t>(names.size()));
  for (const std::string& name : names) PutString(payload, name);
  return Chunk(24, payload);
}

// Chunk 23 holds its text with whatever ending it was given ("\r\n" in the game's models).
inline Bytes LodChunk(const std::string& textWithEnding) {
  return Chunk(23, Payload(textWithEnding));
}

struct BoneShape {
  std::string name;
  std::string parent;
};

inline Bytes BoneNamesChunk(const std::vector<BoneShape>& bones) {
  Bytes payload;
  PutU32(payload, static_cast<std::uint32_t>(bones.size()));
  for (std::size_t i = 0; i < bones.size(); ++i) {
    PutString(payload, bones[i].name);
    PutString(payload, bones[i].parent);
    const Bytes box = Filled(60, static_cast<std::uint8_t>(0x90 + i));
    payload.insert(payload.end(), box.begin(), box.end());
  }
  return Chunk(13, payload);
}

// A tail as the game's animated models have it: bone names, IK data, user data, motions,
// motion parameters, LOD reference and motion references (chunk 24).
inline Bytes FullTail() {
  return Concat({BoneNamesChunk({{"root", ""}, {"spine", "root"}, {"head", "spine"}}),
                 Chunk(16, Filled(40, 0x16)),
                 UserDataChunk("; physics\r\n[collide]\r\nignore_static = 1"),
                 Chunk(14, Filled(64, 0x14)), Chunk(15, Filled(20, 0x15)),
                 LodChunk("objects\\lod_object\r\n"),
                 MotionRefs2Chunk({"actors\\stalker_animation", "actors\\stalker_hero"})});
}

// Tails with the property chunks in every arrangement models have, and what each holds.
struct TailCase {
  std::string name;
  Bytes tail;
  std::string userData;
  std::vector<std::string> motionRefs;
  std::string lod;
  std::vector<std::string> bones;  // "name<parent"
};

inline std::vector<TailCase> PropertyTailCases() {
  const std::vector<std::string> refs = {"actors\\stalker_animation", "actors\\stalker_hero"};
  const std::vector<std::string> bones = {"root<", "spine<root", "head<spine"};
  const std::string userData = "; physics\r\n[collide]\r\nignore_static = 1";
  const Bytes unknown = Chunk(77, Filled(12, 0x77));
  Bytes full19 = FullTail();
  const Bytes refs24 = MotionRefs2Chunk(refs);
  full19.resize(full19.size() - refs24.size());
  full19 = Concat({full19, MotionRefsChunk("actors\\stalker_animation,actors\\stalker_hero")});
  return {
      {"None", {}, "", {}, "", {}},
      {"UnknownOnly", Concat({Chunk(16, Filled(40, 0x16)), unknown}), "", {}, "", {}},
      {"BoneNamesAlone",
       BoneNamesChunk({{"root", ""}, {"spine", "root"}, {"head", "spine"}}),
       "",
       {},
       "",
       bones},
      {"UserDataAlone", UserDataChunk(userData), userData, {}, "", {}},
      {"MotionRefsAlone", MotionRefsChunk("a\\one,b\\two"), "", {"a\\one", "b\\two"}, "", {}},
      {"MotionRefs2Alone", MotionRefs2Chunk({"a\\one"}), "", {"a\\one"}, "", {}},
      {"LodWithCrLf", LodChunk("objects\\lod_tree\r\n"), "", {}, "objects\\lod_tree", {}},
      {"LodWithZero",
       LodChunk(std::string("objects\\lod_tree") + std::string(1, '\0')),
       "",
       {},
       "objects\\lod_tree",
       {}},
      {"LodBare", LodChunk("objects\\lod_tree"), "", {}, "objects\\lod_tree", {}},
      {"AllWith24", FullTail(), userData, refs, "objects\\lod_object", bones},
      {"AllWith19", full19, userData, refs, "objects\\lod_object", bones},
      {"UnknownBetween",
       Concat({unknown, UserDataChunk("k = 1"), Chunk(25, Filled(8, 0x25)),
               LodChunk("objects\\lod\r\n"), unknown, MotionRefs2Chunk({"m"}), unknown}),
       "k = 1",
       {"m"},
       "objects\\lod",
       {}},
      {"UserDataNoZero",
       Concat({Chunk(16, Filled(8, 1)), UserDataChunkWithoutZero(userData), Chunk(14, Filled(9, 2))}),
       userData,
       {},
       "",
       {}},
      {"UserDataEmptyNoZero", UserDataChunkWithoutZero(""), "", {}, "", {}},
  };
}

// Tails that must be refused, and the chunk each message names.
struct MalformedTailCase {
  std::string name;
  Bytes tail;
  std::string chunk;
};

inline std::vector<MalformedTailCase> MalformedTailCases() {
  Bytes countPast;
  PutU32(countPast, 3);
  PutString(countPast, "one");
  PutString(countPast, "two");
  Bytes refsNoZero;
  PutU32(refsNoZero, 1);
  refsNoZero.push_back('x');
  Bytes bonesPast;
  PutU32(bonesPast, 1000);
  PutString(bonesPast, "root");
  Bytes boxShort;
  PutU32(boxShort, 1);
  PutString(boxShort, "root");
  PutString(boxShort, "");
  boxShort.resize(boxShort.size() + 59);
  return {
      {"MotionRefs2CountPast", Chunk(24, countPast), "OGF_S_MOTION_REFS2"},
      {"MotionRefs2NoZero", Chunk(24, refsNoZero), "OGF_S_MOTION_REFS2"},
      {"MotionRefs2NoCount", Chunk(24, {1, 0}), "OGF_S_MOTION_REFS2"},
      {"MotionRefsNoZero", Chunk(19, Payload("a,b")), "OGF_S_MOTION_REFS"},
      {"BoneNamesCountPast", Chunk(13, bonesPast), "OGF_S_BONE_NAMES"},
      {"BoneBoxShort", Chunk(13, boxShort), "OGF_S_BONE_NAMES"},
      {"ChunkSizePastTail", Chunk(17, Payload("k"), 50), "OGF_S_USERDATA"},
      {"HeaderCutShort", Concat({UserDataChunk("k"), Bytes{23, 0, 0}}), "OGF_CHILDREN"},
  };
}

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
  return Concat({Chunk(1, m.header), Chunk(18, DescPayload(m)),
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
