// Pictures compared with stored ones: the fixture scenes rendered exactly as before on Linux,
// and within a small tolerance on Windows, whose math library may round sin and cos otherwise.
// The stored pictures are read with the toolkit's own PNG reader, which also checks the
// encoder. MODTOOLS_UPDATE_GOLDEN=<folder> writes the pictures there instead of comparing.
#include <gtest/gtest.h>

#include <QImage>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "ModelRenderer.h"
#include "PngEncoder.h"
#include "model_editor/core/ModelSceneReader.h"
#include "testing/ogf_geometry_builder.h"
#include "testing/scene_builder.h"

namespace tavrin {
namespace {

using ogf_testing::Box;
using ogf_testing::Quad;

// Every golden picture is 64x64, and the stored ones are checked against this size before
// comparing.
constexpr int kSize = 64;

// Four coloured quarters, so that a picture shows which way the texture runs.
RgbaImage Quarters() {
  RgbaImage image{8, 8, {}};
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 8; ++x) {
      // Index 0..3 is reading order: top-left, top-right, bottom-left, bottom-right. For x = 5, y
      // = 2: (2 / 4) * 2 + 5 / 4 = 0 + 1 = 1, the green quarter.
      const int quarter = (y / 4) * 2 + x / 4;
      const std::uint8_t colours[4][3] = {{230, 60, 40}, {60, 200, 60}, {50, 80, 230}, {240, 220, 60}};
      image.pixels.insert(image.pixels.end(),
                          {colours[quarter][0], colours[quarter][1], colours[quarter][2], 255});
    }
  }
  return image;
}

// White bars, with fully transparent stripes between them (and a faint alpha the test cuts).
RgbaImage Bars() {
  RgbaImage image{8, 8, {}};
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 8; ++x) {
      // Columns with x % 4 of 0 and 1 are opaque, 2 is fully transparent and 3 has alpha 199.
      // AlphaTestCutsWhereTheGameCuts shows 199 is cut, so under an aref shader only half the
      // columns remain.
      const std::uint8_t alpha = x % 4 < 2 ? 255 : (x % 4 == 2 ? 0 : 199);
      image.pixels.insert(image.pixels.end(), {240, 240, 240, alpha});
    }
  }
  return image;
}

RgbaImage Green() {
  RgbaImage image{2, 2, {}};
  for (int i = 0; i < 4; ++i) image.pixels.insert(image.pixels.end(), {40, 160, 70, 255});
  return image;
}

// The names are spelled as a model stores them, with '\' for "fence\\bars". "act\\no_such_texture"
// and "act\\not_there" are deliberately absent, so those children show the placeholder.
TextureSet FixtureTextures() {
  TextureSet set;
  set.Add("quarters", Quarters());
  set.Add("fence\\bars", Bars());
  set.Add("green", Green());
  return set;
}

// `name` is also the stored picture's file name, "<name>.png".
struct GoldenCase {
  std::string name;
  ModelScene scene;
  ViewCamera camera;
  RenderOptions options;
};

// Yaw 0 and pitch 0 look straight along Z, so the two quads at z -0.5 and 0.5 overlap. The eye
// looks along +Z, so the quad at -0.5 is in front.
ViewCamera Facing() {
  ViewCamera camera;
  camera.yawDegrees = 0;
  camera.pitchDegrees = 0;
  return camera;
}

std::vector<GoldenCase> Cases() {
  std::vector<GoldenCase> cases;
  cases.push_back({"textured_box", {{Box(0, "quarters", 0, 0, 0, 1)}, {}}, {}, {}});
  cases.push_back({"missing_texture", {{Box(0, "act\\no_such_texture", 0, 0, 0, 1)}, {}}, {}, {}});
  // The bars quad is in front of the green one. Under the aref shader, green shows through the cut
  // stripes.
  cases.push_back({"alpha_test",
                   {{Quad(0, "fence\\bars", "models\\model_aref", 0, 0, -0.5f, 1),
                     Quad(1, "green", "models\\model", 0, 0, 0.5f, 1)},
                    {}},
                   Facing(),
                   {}});
  // The same scene with a plain shader: the texture's alpha is ignored, so the bars quad hides the
  // green one completely.
  cases.push_back({"alpha_ignored_by_an_opaque_shader",
                   {{Quad(0, "fence\\bars", "models\\model", 0, 0, -0.5f, 1),
                     Quad(1, "green", "models\\model", 0, 0, 0.5f, 1)},
                    {}},
                   Facing(),
                   {}});
  GoldenCase hierarchy{"hierarchy",
                       {{Box(0, "quarters", 0, 0, 0, 1), Box(1, "green", 0, 1.5f, 0, 0.5f),
                         Box(2, "quarters", 1.4f, -0.6f, 0, 0.4f), Box(3, "green", -1.5f, 0, 0, 0.5f)},
                        {}},
                       {},
                       {}};
  hierarchy.camera.yawDegrees = -40;
  // The hidden box at -1.5 still counts for framing, so the remaining boxes keep their size and
  // place in the picture.
  hierarchy.options.hiddenChildren = {3};
  cases.push_back(hierarchy);
  GoldenCase wireframe{"wireframe", {{Box(0, "quarters", 0, 0, 0, 1)}, {}}, {}, {}};
  wireframe.options.wireframe = true;
  cases.push_back(wireframe);
  GoldenCase turned{"turned_and_zoomed", {{Box(0, "quarters", 0, 0, 0, 1)}, {}}, {}, {}};
  // The fields in order are yaw 135, pitch -30 and zoom 1.6, so this view looks up from below at a
  // nearer model.
  turned.camera = {135, -30, 1.6f};
  cases.push_back(turned);
  return cases;
}

// Models as files, read by the geometry reader: a skinned model (four and two bones a vertex,
// positions in the bind pose) and a hierarchy with a nested child and a progressive mesh.
ogf_testing::MeshVisualShape CubeMesh(std::uint8_t type, std::uint32_t format,
                                      const std::string& texture, float half, float dx) {
  // Every vertex is moved by `dx` along X, so two cubes in one model file sit apart instead of
  // overlapping.
  ogf_testing::MeshVisualShape mesh;
  mesh.type = type;
  mesh.vertexFormat = format;
  mesh.texture = texture;
  ogf_testing::CubeGeometry(half, mesh.vertices, mesh.indices);
  for (ogf_testing::GeometryVertex& v : mesh.vertices) v.x += dx;
  return mesh;
}

ModelScene ReadFixture(const ogf_testing::Bytes& bytes) {
  // These scenes go through ReadModelScene, so the pictures also cover what the reader produces.
  // EXPECT rather than ASSERT, because this helper returns a value; a scene is returned even after
  // a failure.
  ModelSceneResult read = ReadModelScene(bytes);
  EXPECT_TRUE(read.Ok()) << messages::Render(read.problems, messages::Language::kEnglish, "; ");
  return std::move(read.scene);
}

std::vector<GoldenCase> ModelFileCases() {
  namespace ids = ogf_testing::geometry_ids;
  using ogf_testing::MeshVisual;
  std::vector<GoldenCase> cases;
  // A quad with the two-weight skinned format, textured with the bars and alpha-tested like the
  // fence in the fixture scenes.
  ogf_testing::MeshVisualShape leaf =
      ogf_testing::QuadMesh(ids::kSkinnedStatic, ids::kSkinned2L, "fence\\bars");
  leaf.shader = "models\\model_aref";
  cases.push_back(
      {"skinned_model",
       ReadFixture(ogf_testing::GeometryModel(
           ids::kSkeletonAnimated,
           {MeshVisual(CubeMesh(ids::kSkinnedStatic, ids::kSkinned4W, "quarters", 0.6f, 0)),
            MeshVisual(leaf)},
           ogf_testing::BoneNamesChunk({{"root", ""}, {"spine", "root"}}))),
       {},
       {}});
  // The second cube and the progressive quad sit inside a nested hierarchy visual. The quad's
  // texture does not exist, so it is drawn with the placeholder.
  cases.push_back(
      {"hierarchy_model",
       ReadFixture(ogf_testing::GeometryModel(
           ids::kHierarchy,
           {MeshVisual(CubeMesh(ids::kNormal, ids::kFvfPositionNormalTex1, "quarters", 0.5f, -0.8f)),
            ogf_testing::HierarchyVisual(
                ids::kHierarchy,
                {MeshVisual(CubeMesh(ids::kNormal, ids::kFvfPositionNormalTex1, "green", 0.3f, 0.8f)),
                 MeshVisual(ogf_testing::QuadMesh(ids::kProgressive, ids::kFvfPositionNormalTex1,
                                                  "act\\not_there"))})})),
       {},
       {}});
  return cases;
}

RgbaImage FromQImage(const QImage& loaded) {
  // RGBA8888 is not premultiplied, so alpha and colour are compared as stored. Copying width * 4
  // bytes of each scan line keeps the result tightly packed, whatever row stride Qt uses.
  const QImage rgba = loaded.convertToFormat(QImage::Format_RGBA8888);
  RgbaImage image{rgba.width(), rgba.height(), {}};
  for (int y = 0; y < rgba.height(); ++y) {
    const auto* row = rgba.constScanLine(y);
    image.pixels.insert(image.pixels.end(), row, row + rgba.width() * 4);
  }
  return image;
}

RgbaImage Decoded(const std::string& png) {
  // Data Qt cannot read as PNG gives a null image, which converts to 0x0, so the size checks that
  // follow fail.
  return FromQImage(QImage::fromData(reinterpret_cast<const uchar*>(png.data()),
                                     static_cast<int>(png.size()), "PNG"));
}

// Pixels whose channels differ by more than `tolerance`.
int DifferingPixels(const RgbaImage& a, const RgbaImage& b, int tolerance) {
  int count = 0;
  // Counts pixels, not channels: after the first differing channel the loop moves on to the next
  // pixel. `b` must be at least as large as `a`, which the size asserts guarantee before any call.
  for (std::size_t i = 0; i < a.pixels.size(); i += 4) {
    for (int c = 0; c < 4; ++c) {
      if (std::abs(a.pixels[i + c] - b.pixels[i + c]) > tolerance) {
        ++count;
        break;
      }
    }
  }
  return count;
}

TEST(GoldenImages, FixtureScenesRenderAsStored) {
  const TextureSet textures = FixtureTextures();
  const char* update = std::getenv("MODTOOLS_UPDATE_GOLDEN");
  std::vector<GoldenCase> cases = Cases();
  for (GoldenCase& c : ModelFileCases()) cases.push_back(std::move(c));
  for (const GoldenCase& c : cases) {
    SCOPED_TRACE(c.name);
    const RgbaImage rendered = RenderModel(c.scene, textures, c.camera, c.options, kSize, kSize);
    if (update) {
      // In update mode, every case is written and the comparison is skipped, so the test passes
      // without reading any stored picture.
      std::ofstream(std::string(update) + "/" + c.name + ".png", std::ios::binary)
          << EncodePng(rendered);
      continue;
    }
    // The path is relative to the working directory the test runs in.
    const QImage stored("golden/" + QString::fromStdString(c.name) + ".png");
    ASSERT_FALSE(stored.isNull()) << "no stored picture golden/" << c.name << ".png";
    const RgbaImage expected = FromQImage(stored);
    ASSERT_EQ(expected.width, kSize);
    ASSERT_EQ(expected.height, kSize);
#ifdef _WIN32
    // A pixel on an edge may fall on the other side; colours may differ by a rounding.
    EXPECT_LE(DifferingPixels(rendered, expected, 2), kSize * kSize / 100);
#else
    EXPECT_EQ(DifferingPixels(rendered, expected, 0), 0);
#endif
  }
}

// What the stored pictures must show, so that a wrong picture cannot be stored unnoticed; and
// the reference itself, with textures of one alpha throughout.
TEST(GoldenImages, AlphaTestCutsWhereTheGameCuts) {
  TextureSet textures = FixtureTextures();
  // Uniform textures just below and at 200 show where the alpha cut falls, independent of the bars
  // pattern.
  const auto uniform = [](std::uint8_t alpha) {
    RgbaImage image{2, 2, {}};
    for (int i = 0; i < 4; ++i) image.pixels.insert(image.pixels.end(), {240, 240, 240, alpha});
    return image;
  };
  textures.Add("alpha199", uniform(199));
  textures.Add("alpha200", uniform(200));
  const auto count = [](const RgbaImage& image, bool (*test)(const std::uint8_t*)) {
    int found = 0;
    // The test's bool adds 0 or 1 per pixel.
    for (std::size_t i = 0; i < image.pixels.size(); i += 4) found += test(&image.pixels[i]);
    return found;
  };
  // Green means the green channel exceeds red by more than 50. White means both red and green are
  // above 150.
  const auto green = [](const std::uint8_t* p) { return p[1] > p[0] + 50; };
  const auto white = [](const std::uint8_t* p) { return p[0] > 150 && p[1] > 150; };
  const auto render = [&](const std::string& front, const std::string& shader) {
    const ModelScene scene{{Quad(0, front, shader, 0, 0, -0.5f, 1),
                            Quad(1, "green", "models\\model", 0, 0, 0.5f, 1)},
                           {}};
    return RenderModel(scene, textures, Facing(), {}, kSize, kSize);
  };
  const RgbaImage bars = render("fence\\bars", "models\\model_aref");
  // More than 64 * 64 / 10 = 409 pixels of each: the stripes show green behind them and the bars
  // stay white.
  EXPECT_GT(count(bars, green), kSize * kSize / 10);
  EXPECT_GT(count(bars, white), kSize * kSize / 10);
  EXPECT_EQ(count(render("fence\\bars", "models\\model"), green), 0);
  // Alpha 199 is cut everywhere, so no white remains. Alpha 200 is kept everywhere, so the green
  // quad behind is fully hidden.
  EXPECT_EQ(count(render("alpha199", "models\\model_aref"), white), 0);
  EXPECT_EQ(count(render("alpha200", "models\\model_aref"), green), 0);
}

TEST(PngEncoder, WritesPicturesAnyReaderTakes) {
  for (const auto& [width, height] : std::vector<std::pair<int, int>>{{1, 1}, {3, 7}, {200, 120}}) {
    RgbaImage image{width, height, {}};
    // The pattern varies every channel, alpha included. An exact round trip through Qt's reader
    // therefore checks that colours with low alpha are not altered. Sizes include 1x1 and an odd
    // 3x7.
    for (int i = 0; i < width * height * 4; ++i)
      image.pixels.push_back(static_cast<std::uint8_t>((i * 37) ^ (i >> 5)));
    const RgbaImage decoded = Decoded(EncodePng(image));
    EXPECT_EQ(decoded.width, width);
    EXPECT_EQ(decoded.height, height);
    EXPECT_EQ(decoded.pixels, image.pixels) << width << "x" << height;
  }
}

}  // namespace
}  // namespace tavrin
