// Arbitrary bytes as a model's geometry. Nothing may crash; a refused model says why once and
// keeps nothing; a model that reads holds only whole triangles of existing vertices, finite
// positions and a skeleton without loops, and its picture is drawn at the size asked for.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <span>

#include "fuzz_support.h"
#include "model_editor/core/ModelSceneReader.h"
#include "model_editor/view/ModelRenderer.h"

namespace {

// Drawing is checked on models small enough to keep the executions fast.
constexpr std::size_t kLargestDrawnTriangles = 20000;

void CheckScene(const tavrin::ModelScene& scene) {
  using fuzz::Require;
  std::size_t triangles = 0;
  for (const tavrin::SceneMesh& mesh : scene.meshes) {
    Require(mesh.indices.size() % 3 == 0, "indices make whole triangles");
    for (std::uint32_t index : mesh.indices) {
      Require(index < mesh.vertices.size(), "every index names a vertex");
    }
    for (const tavrin::SceneVertex& v : mesh.vertices) {
      Require(std::isfinite(v.position.x) && std::isfinite(v.position.y) &&
                  std::isfinite(v.position.z),
              "positions are finite");
    }
    triangles += mesh.indices.size() / 3;
  }
  for (std::size_t i = 0; i < scene.bones.size(); ++i) {
    int at = static_cast<int>(i);
    std::size_t steps = 0;
    while (at != -1) {
      Require(at >= 0 && static_cast<std::size_t>(at) < scene.bones.size(), "parents exist");
      Require(++steps <= scene.bones.size(), "no bone is its own ancestor");
      at = scene.bones[static_cast<std::size_t>(at)].parent;
    }
  }
  if (triangles > kLargestDrawnTriangles) return;
  const tavrin::TextureSet noTextures;
  tavrin::RenderOptions options;
  for (bool wireframe : {false, true}) {
    options.wireframe = wireframe;
    const tavrin::RgbaImage picture =
        tavrin::RenderModel(scene, noTextures, tavrin::ViewCamera{}, options, 48, 36);
    Require(picture.width == 48 && picture.height == 36 && picture.pixels.size() == 48 * 36 * 4,
            "the picture has the size asked for");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using fuzz::Require;
  const tavrin::ModelSceneResult result =
      tavrin::ReadModelScene(std::span<const std::uint8_t>(data, size));
  if (!result.Ok()) {
    Require(result.problems.size() == 1, "a refusal says one thing");
    Require(result.scene.meshes.empty() && result.scene.bones.empty(), "a refusal keeps nothing");
    return 0;
  }
  CheckScene(result.scene);
  return 0;
}
