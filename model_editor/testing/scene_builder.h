/*
 * Builds renderer-ready `tavrin::SceneMesh` values directly, with no file reading involved.
 * `ViewVertex` packs eight floats into a vertex. `AddQuad` appends four corners as two triangles.
 * `Box`, `Quad` and `RippledSheet` each set the mesh's child index, texture and shader, then fill
 * it through these helpers. `RippledSheet` fills its grid vertices and indices itself.
 */
#pragma once
// Scenes built in memory, as the geometry reader would hand them to the renderer: boxes, flat
// quads and a large rippled sheet, for the renderer's tests and benchmark.
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "model_editor/core/ModelScene.h"

namespace ogf_testing {

inline tavrin::SceneVertex ViewVertex(float x, float y, float z, float nx, float ny, float nz,
                                      float u, float v) {
  return tavrin::SceneVertex{{x, y, z}, {nx, ny, nz}, {u, v}};
}

// Four corners in order round the quad, each face's texture running 0..1 across it.
inline void AddQuad(tavrin::SceneMesh& mesh, const tavrin::SceneVertex (&corners)[4]) {
  // Indices are offset by the vertices already in the mesh, so each quad's triangles point at its
  // own corners. For example, a Box's second quad starts at 4 and adds 4, 5, 6, 4, 6, 7.
  const auto first = static_cast<std::uint32_t>(mesh.vertices.size());
  for (const tavrin::SceneVertex& corner : corners) mesh.vertices.push_back(corner);
  // Both triangles fan from corner 0, so they keep the winding order in which the corners were
  // given.
  for (const std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) mesh.indices.push_back(first + i);
}

inline tavrin::SceneMesh Box(std::size_t child, const std::string& texture, float cx, float cy,
                             float cz, float half, const std::string& shader = "models\\model") {
  tavrin::SceneMesh mesh;
  mesh.childIndex = child;
  mesh.texture = texture;
  mesh.shader = shader;
  // l/r bound x, b/t bound y, and n/f bound z; the face at n has the normal (0, 0, -1).
  const float l = cx - half, r = cx + half, b = cy - half, t = cy + half, n = cz - half,
              f = cz + half;
  using tavrin::SceneVertex;
  // No corners are shared between faces, so each face keeps its own normal: 24 vertices and 36
  // indices per box. Texture (0, 0) sits at each face's first corner.
  AddQuad(mesh, {ViewVertex(l, t, n, 0, 0, -1, 0, 0), ViewVertex(r, t, n, 0, 0, -1, 1, 0),
                 ViewVertex(r, b, n, 0, 0, -1, 1, 1), ViewVertex(l, b, n, 0, 0, -1, 0, 1)});
  AddQuad(mesh, {ViewVertex(r, t, f, 0, 0, 1, 0, 0), ViewVertex(l, t, f, 0, 0, 1, 1, 0),
                 ViewVertex(l, b, f, 0, 0, 1, 1, 1), ViewVertex(r, b, f, 0, 0, 1, 0, 1)});
  AddQuad(mesh, {ViewVertex(l, t, f, -1, 0, 0, 0, 0), ViewVertex(l, t, n, -1, 0, 0, 1, 0),
                 ViewVertex(l, b, n, -1, 0, 0, 1, 1), ViewVertex(l, b, f, -1, 0, 0, 0, 1)});
  AddQuad(mesh, {ViewVertex(r, t, n, 1, 0, 0, 0, 0), ViewVertex(r, t, f, 1, 0, 0, 1, 0),
                 ViewVertex(r, b, f, 1, 0, 0, 1, 1), ViewVertex(r, b, n, 1, 0, 0, 0, 1)});
  AddQuad(mesh, {ViewVertex(l, t, f, 0, 1, 0, 0, 0), ViewVertex(r, t, f, 0, 1, 0, 1, 0),
                 ViewVertex(r, t, n, 0, 1, 0, 1, 1), ViewVertex(l, t, n, 0, 1, 0, 0, 1)});
  AddQuad(mesh, {ViewVertex(l, b, n, 0, -1, 0, 0, 0), ViewVertex(r, b, n, 0, -1, 0, 1, 0),
                 ViewVertex(r, b, f, 0, -1, 0, 1, 1), ViewVertex(l, b, f, 0, -1, 0, 0, 1)});
  return mesh;
}

// An upright square facing the viewer at yaw 0 (-Z), centred at (cx, cy, z).
inline tavrin::SceneMesh Quad(std::size_t child, const std::string& texture,
                              const std::string& shader, float cx, float cy, float z, float half) {
  tavrin::SceneMesh mesh;
  mesh.childIndex = child;
  mesh.texture = texture;
  mesh.shader = shader;
  // Corners run top-left, top-right, bottom-right, bottom-left, with texture v growing downward.
  AddQuad(mesh, {ViewVertex(cx - half, cy + half, z, 0, 0, -1, 0, 0),
                 ViewVertex(cx + half, cy + half, z, 0, 0, -1, 1, 0),
                 ViewVertex(cx + half, cy - half, z, 0, 0, -1, 1, 1),
                 ViewVertex(cx - half, cy - half, z, 0, 0, -1, 0, 1)});
  return mesh;
}

// A rippled square sheet of cells x cells squares: 2 * cells * cells triangles.
inline tavrin::SceneMesh RippledSheet(std::size_t child, const std::string& texture, int cells) {
  tavrin::SceneMesh mesh;
  mesh.childIndex = child;
  mesh.texture = texture;
  mesh.shader = "models\\model";
  // The sheet spans -1..1 in x and z; cells = 4 gives step 0.5 and 5 × 5 = 25 vertices.
  const float step = 2.0f / static_cast<float>(cells);
  for (int row = 0; row <= cells; ++row) {
    for (int column = 0; column <= cells; ++column) {
      const float x = -1 + step * static_cast<float>(column);
      const float z = -1 + step * static_cast<float>(row);
      // Heights stay within ±0.1. Normals stay straight up, and the texture coordinates are x and
      // z themselves, so they run -1..1.
      const float y = 0.1f * std::sin(6 * x) * std::cos(6 * z);
      mesh.vertices.push_back(ViewVertex(x, y, z, 0, 1, 0, x, z));
    }
  }
  // Vertices are stored row by row, cells + 1 to a row; with cells = 4, at(1, 2) = 7.
  const auto at = [cells](int row, int column) {
    return static_cast<std::uint32_t>(row * (cells + 1) + column);
  };
  for (int row = 0; row < cells; ++row) {
    for (int column = 0; column < cells; ++column) {
      // A cell's two triangles share the diagonal from (row, column) to (row + 1, column + 1).
      for (const std::uint32_t i : {at(row, column), at(row + 1, column), at(row + 1, column + 1),
                                    at(row, column), at(row + 1, column + 1), at(row, column + 1)})
        mesh.indices.push_back(i);
    }
  }
  return mesh;
}

}  // namespace ogf_testing
