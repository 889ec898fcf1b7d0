#pragma once
// The one renderer of the window and the command line: a software rasterizer with a depth
// buffer, perspective-correct texturing and the game's alpha test, lit from the viewer. It needs
// no display and no graphics driver, and draws the same picture on every system.
#include <string_view>

#include "ModelScene.h"
#include "RenderOptions.h"
#include "RgbaImage.h"
#include "TextureLookup.h"
#include "ViewCamera.h"

namespace tavrin {

// Shaders whose texture's alpha cuts holes (foliage, fences): the game's "aref" shaders.
bool IsAlphaTestedShader(std::string_view shader);

// A child whose texture is not in `textures` is drawn with a placeholder pattern. Triangles
// that are degenerate or name a vertex that does not exist are left out.
RgbaImage RenderModel(const ModelScene& scene, const TextureSet& textures,
                      const ViewCamera& camera, const RenderOptions& options, int width,
                      int height);

}  // namespace tavrin
