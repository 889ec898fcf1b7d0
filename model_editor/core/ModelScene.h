#pragma once
// What the game draws of a model, as the geometry reader hands it to the renderer: each child's
// triangles with its texture and shader names, and the skeleton's bones where there are any.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace tavrin {

// Model space as the file stores it: left-handed, Y up.
struct Vector3 {
  float x = 0, y = 0, z = 0;
};

struct TexCoord {
  float u = 0, v = 0;
};

struct SceneVertex {
  Vector3 position;  // skinned vertices: in the bind pose, as stored
  Vector3 normal;
  TexCoord uv;
};

// One drawable child: triangles as index triples into `vertices`.
struct SceneMesh {
  std::size_t childIndex = 0;  // the child's number as the editor's fields show it
  std::string texture;         // the stored bytes (Windows-1251), e.g. "act\act_stalker_head_1"
  std::string shader;
  std::vector<SceneVertex> vertices;
  std::vector<std::uint32_t> indices;  // a multiple of 3, each below vertices.size()
};

struct SceneBone {
  std::string name;
  int parent = -1;  // index into bones, -1 for the root
};

struct ModelScene {
  std::vector<SceneMesh> meshes;
  std::vector<SceneBone> bones;
};

}  // namespace tavrin
