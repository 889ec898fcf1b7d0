// The renderer's rules that need no stored picture: what a hidden child, a typed-in name, a
// damaged triangle or a moved model change in the picture, and what they must not change.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "ModelRenderer.h"
#include "testing/scene_builder.h"

namespace tavrin {
namespace {

using ogf_testing::Box;
using ogf_testing::Quad;

RgbaImage Solid(int width, int height, std::uint8_t r, std::uint8_t g, std::uint8_t b,
                std::uint8_t a = 255) {
  // Alpha defaults to 255, so these textures are opaque under any shader.
  RgbaImage image{width, height, {}};
  for (int i = 0; i < width * height; ++i) image.pixels.insert(image.pixels.end(), {r, g, b, a});
  return image;
}

// How many pixels show the background colour (the top-left corner's, never covered here).
int BackgroundPixels(const RgbaImage& image) {
  int count = 0;
  for (std::size_t i = 0; i < image.pixels.size(); i += 4)
    count += std::equal(image.pixels.begin() + i, image.pixels.begin() + i + 3, image.pixels.begin());
  return count;
}

bool HasColour(const RgbaImage& image, bool (*test)(int r, int g, int b)) {
  for (std::size_t i = 0; i < image.pixels.size(); i += 4)
    if (test(image.pixels[i], image.pixels[i + 1], image.pixels[i + 2])) return true;
  return false;
}

bool Reddish(int r, int g, int b) { return r > 60 && g < 10 && b < 10; }
bool Greenish(int r, int g, int b) { return g > 60 && r < 10 && b < 10; }
// The placeholder has equal red and blue with no green, which the red and green textures never
// produce.
bool Placeholder(int r, int g, int b) { return r > 60 && g < 10 && b == r; }

class RendererTest : public ::testing::Test {
 protected:
  RendererTest() {
    textures_.Add("red", Solid(4, 4, 255, 0, 0));
    textures_.Add("green", Solid(4, 4, 0, 255, 0));
  }
  RgbaImage Render(const ModelScene& scene, const RenderOptions& options = {},
                   ViewCamera camera = {}) const {
    // A picture that is not square, 48x40 = 1920 pixels.
    return RenderModel(scene, textures_, camera, options, 48, 40);
  }
  TextureSet textures_;
};

TEST_F(RendererTest, AHiddenChildIsDrawnAsIfItWereNotThere) {
  ModelScene both, onlyFirst;
  both.meshes = {Box(0, "red", 0, 0, 0, 1), Box(1, "green", 1.5f, 0, 0, 0.5f)};
  onlyFirst.meshes = {both.meshes[0]};
  // The view frames the whole model whichever children are shown; the lone box is framed
  // alike by a second child that covers no pixel.
  onlyFirst.meshes.push_back(both.meshes[1]);
  // Clearing the indices keeps the vertices, so the box still counts for framing but covers no
  // pixel.
  onlyFirst.meshes[1].indices.clear();
  RenderOptions hideSecond;
  hideSecond.hiddenChildren = {1};
  const RgbaImage hidden = Render(both, hideSecond);
  // Pixel for pixel equal: hiding a child leaves no trace of it, and does not change the framing
  // either.
  EXPECT_EQ(hidden.pixels, Render(onlyFirst).pixels);
  EXPECT_TRUE(HasColour(Render(both), Greenish));
  EXPECT_FALSE(HasColour(hidden, Greenish));
}

TEST_F(RendererTest, TypedNamesShowBeforeTheyAreSaved) {
  ModelScene scene;
  scene.meshes = {Box(3, "red", 0, 0, 0, 1)};
  ModelScene renamed = scene;
  renamed.meshes[0].texture = "green";
  RenderOptions typed;
  // Overrides are keyed by child id 3, the Box's first argument, not by the mesh's position 0 in
  // the list.
  typed.textureOverrides[3] = "green";
  EXPECT_EQ(Render(scene, typed).pixels, Render(renamed).pixels);
  typed.textureOverrides[3] = "act\\no_such_texture";
  // An override naming an unknown texture shows the placeholder instead of falling back to the
  // saved "red".
  EXPECT_TRUE(HasColour(Render(scene, typed), Placeholder));
  EXPECT_FALSE(HasColour(Render(scene, typed), Reddish));
}

TEST_F(RendererTest, AChildWithoutATextureIsDrawnWithThePlaceholder) {
  ModelScene scene;
  scene.meshes = {Box(0, "", 0, 0, 0, 1)};
  EXPECT_TRUE(HasColour(Render(scene), Placeholder));
}

TEST_F(RendererTest, DamagedTrianglesAreLeftOutAndTheRestDrawn) {
  ModelScene clean;
  clean.meshes = {Box(0, "red", 0, 0, 0, 1)};
  const RgbaImage expected = Render(clean);
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  struct Damage {
    const char* name;
    void (*apply)(SceneMesh&, float nan, float inf);
    // A triangle with no area still shows as a line among the edges, as one seen edge-on does.
    bool drawnAsLine = false;
  };
  // Each damage is added on top of a whole box. The solid picture must stay identical to the
  // undamaged one. Only the collinear points change the wireframe, as a line.
  const std::vector<Damage> damages = {
      {"zero-area triangle",
       [](SceneMesh& m, float, float) { m.indices.insert(m.indices.end(), {0, 0, 1}); }},
      {"three points on a line",
       [](SceneMesh& m, float, float) {
         const auto n = static_cast<std::uint32_t>(m.vertices.size());
         for (const float x : {-0.5f, 0.0f, 0.5f})
           m.vertices.push_back(ogf_testing::ViewVertex(x, x, -1, 0, 0, -1, 0, 0));
         m.indices.insert(m.indices.end(), {n, n + 1, n + 2});
       },
       true},
      {"an index past the vertex count",
       [](SceneMesh& m, float, float) {
         // Equal to the vertex count, one past the last valid index.
         m.indices.insert(m.indices.end(), {0, 1, static_cast<std::uint32_t>(m.vertices.size())});
       }},
      {"the largest index", [](SceneMesh& m, float, float) {
         // The largest uint32 index, so an index check that adds to it would wrap around.
         m.indices.insert(m.indices.end(), {0xFFFFFFFFu, 1, 2});
       }},
      {"indices not a multiple of three",
       [](SceneMesh& m, float, float) { m.indices.insert(m.indices.end(), {0, 1}); }},
      {"a vertex not a number",
       [](SceneMesh& m, float nan, float) {
         const auto n = static_cast<std::uint32_t>(m.vertices.size());
         m.vertices.push_back(ogf_testing::ViewVertex(nan, 0, 0, 0, 0, -1, 0, 0));
         m.indices.insert(m.indices.end(), {0, 1, n});
       }},
      {"a vertex at infinity",
       [](SceneMesh& m, float, float inf) {
         const auto n = static_cast<std::uint32_t>(m.vertices.size());
         m.vertices.push_back(ogf_testing::ViewVertex(inf, 0, 0, 0, 0, -1, 0, 0));
         m.indices.insert(m.indices.end(), {0, 1, n});
       }},
  };
  for (const Damage& damage : damages) {
    SCOPED_TRACE(damage.name);
    ModelScene damaged = clean;
    damage.apply(damaged.meshes[0], nan, inf);
    EXPECT_EQ(Render(damaged).pixels, expected.pixels);
    RenderOptions wire;
    wire.wireframe = true;
    EXPECT_EQ(Render(damaged, wire).pixels == Render(clean, wire).pixels, !damage.drawnAsLine);
  }
}

TEST_F(RendererTest, DamagedTextureCoordinatesAndNormalsStillDraw) {
  ModelScene scene;
  scene.meshes = {Box(0, "red", 0, 0, 0, 1)};
  for (SceneVertex& v : scene.meshes[0].vertices) {
    // 3e38 is near the float maximum. The red texture is solid, so any texel fetched is red, as
    // long as drawing goes ahead.
    v.uv = {std::numeric_limits<float>::quiet_NaN(), 3e38f};
    v.normal = {0, 0, 0};
  }
  const RgbaImage image = Render(scene);
  EXPECT_TRUE(HasColour(image, Reddish));
}

TEST_F(RendererTest, FramesTheWholeModelWhereverItIsAndHoweverLarge) {
  ModelScene near, far;
  near.meshes = {Box(0, "red", 0, 0, 0, 1)};
  // A box 64 times larger, far from the origin. Framing scales and centres by the model's bounds,
  // so the background counts stay within 4 pixels of each other.
  far.meshes = {Box(0, "red", 4096, -2048, 1024, 64)};
  const RgbaImage a = Render(near), b = Render(far);
  // The same shape in the same place, up to the rounding of the larger coordinates.
  EXPECT_NEAR(BackgroundPixels(a), BackgroundPixels(b), 4);
  EXPECT_GT(BackgroundPixels(a), 0);
  // Less than 1920 * 3 / 4 = 1440 background pixels, so the box covers more than a quarter of the
  // picture.
  EXPECT_LT(BackgroundPixels(a), 48 * 40 * 3 / 4);
  // The model touches no edge at zoom 1; twice as close it fills much more.
  ViewCamera closer;
  closer.zoom = 2;
  // Doubling the zoom must more than halve the background count.
  EXPECT_LT(BackgroundPixels(Render(near, {}, closer)), BackgroundPixels(a) / 2);
}

TEST_F(RendererTest, TurningShowsOtherSides) {
  ModelScene scene;
  // The green box at z -1.2 sits in front of the red one at yaw 0. At yaw 180 it is behind the
  // larger red box and fully hidden.
  scene.meshes = {Box(0, "red", 0, 0, 0, 1), Box(1, "green", 0, 0, -1.2f, 0.3f)};
  ViewCamera front, back;
  front.yawDegrees = 0;
  front.pitchDegrees = 0;
  back.yawDegrees = 180;
  back.pitchDegrees = 0;
  // The green box sits on the side facing the viewer at yaw 0 (the eye looks along +Z).
  EXPECT_TRUE(HasColour(Render(scene, {}, front), Greenish));
  EXPECT_FALSE(HasColour(Render(scene, {}, back), Greenish));
}

TEST_F(RendererTest, AnEmptySceneOrPictureIsNoFailure) {
  // Nothing to draw leaves all 48 * 40 pixels as background.
  EXPECT_EQ(BackgroundPixels(Render(ModelScene{})), 48 * 40);
  ModelScene scene;
  scene.meshes = {Box(0, "red", 0, 0, 0, 1)};
  // A zero width gives an empty image rather than a failure. A 1x1 picture still holds one RGBA
  // pixel, 4 bytes.
  EXPECT_TRUE(RenderModel(scene, textures_, {}, {}, 0, 10).Empty());
  EXPECT_EQ(RenderModel(scene, textures_, {}, {}, 1, 1).pixels.size(), 4u);
}

TEST(AlphaTestedShaders, AreTheGamesArefShaders) {
  EXPECT_TRUE(IsAlphaTestedShader("models\\model_aref"));
  EXPECT_TRUE(IsAlphaTestedShader("def_shaders\\def_aref"));
  // Letter case is ignored, and a suffix after "aref" still counts. "model_pn" and an empty name
  // do not.
  EXPECT_TRUE(IsAlphaTestedShader("Models\\Model_AREF_v"));
  EXPECT_FALSE(IsAlphaTestedShader("models\\model"));
  EXPECT_FALSE(IsAlphaTestedShader("models\\model_pn"));
  EXPECT_FALSE(IsAlphaTestedShader(""));
}

}  // namespace
}  // namespace tavrin
