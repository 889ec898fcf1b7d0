// Arbitrary bytes as a texture file. Nothing may crash or read past the bytes; a decoded texture
// has exactly its pixels and no message, a refused one a message and no pixels; what decodes
// can be drawn.
#include <cstddef>
#include <cstdint>
#include <span>

#include "fuzz_support.h"
#include "model_editor/view/DdsDecoder.h"
#include "model_editor/view/ModelRenderer.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using fuzz::Require;
  tavrin::DecodedTexture decoded = tavrin::DecodeDds(std::span(data, size), "input.dds");
  if (!decoded.Decoded()) {
    Require(decoded.image.Empty() && decoded.image.pixels.empty(),
            "a refused texture has no pixels");
    return 0;
  }
  const tavrin::RgbaImage& image = decoded.image;
  Require(image.width > 0 && image.height > 0 &&
              image.pixels.size() == static_cast<std::size_t>(image.width) * image.height * 4,
          "a decoded texture has its pixels");
  // A small picture samples the texture everywhere, its coordinates past the edges too.
  tavrin::ModelScene scene;
  tavrin::SceneMesh quad;
  quad.texture = "t";
  quad.shader = "models\\model_aref";
  quad.vertices = {{{-1, -1, 0}, {0, 0, -1}, {-2.5f, 3}}, {{1, -1, 0}, {0, 0, -1}, {3, 3}},
                   {{1, 1, 0}, {0, 0, -1}, {3, -2}}, {{-1, 1, 0}, {0, 0, -1}, {-2.5f, -2}}};
  quad.indices = {0, 1, 2, 0, 2, 3};
  scene.meshes.push_back(quad);
  tavrin::TextureSet textures;
  textures.Add("t", std::move(decoded.image));
  tavrin::ViewCamera facing;
  facing.yawDegrees = facing.pitchDegrees = 0;
  const tavrin::RgbaImage picture = tavrin::RenderModel(scene, textures, facing, {}, 16, 16);
  Require(picture.pixels.size() == 16 * 16 * 4, "a textured model draws");
  return 0;
}
