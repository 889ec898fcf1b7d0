// Writes a few generated models for the documentation pictures:
//   tavrin_sample_models <folder>
// gives <folder>/edit/stalker_bandit.ogf, a small tree of models under <folder>/dump/meshes, and
// <folder>/view/gamedata: a model with geometry and its textures (one of them missing).
#include <cstdio>
#include <filesystem>
#include <string>

#include "model_editor/testing/dds_builder.h"
#include "model_editor/testing/ogf_builder.h"
#include "model_editor/testing/ogf_geometry_builder.h"

namespace {

// Clearing the children first means the model has exactly one child per listed texture, and every
// child shares the one shader.
ogf_testing::ModelShape Model(std::initializer_list<const char*> textures, const char* shader) {
  ogf_testing::ModelShape shape;
  shape.children.clear();
  for (const char* texture : textures) {
    ogf_testing::ChildShape child;
    child.texture = texture;
    child.shader = shader;
    shape.children.push_back(child);
  }
  return shape;
}

// Parent folders are created first, so a path several levels below a new folder can be written
// directly.
void Write(const std::filesystem::path& path, const ogf_testing::ModelShape& shape) {
  std::filesystem::create_directories(path.parent_path());
  ogf_testing::WriteFile(path.string(), ogf_testing::BuildModel(shape));
}

// Boards with a grain of darker stripes, 64x64.
ogf_testing::DdsBytes Planks() {
  // The pixels are RGBA, four bytes each, so 64 by 64 pixels give 16384 bytes.
  std::vector<std::uint8_t> pixels;
  for (int y = 0; y < 64; ++y) {
    for (int x = 0; x < 64; ++x) {
      // A horizontal seam falls every 16 rows. The vertical seam shifts by 24 in each 16-row band
      // so the joints stagger: in band 0 it is at x=0, and in band 1 at x=40 (40+24=64).
      const bool seam = y % 16 == 0 || (x + (y / 16) * 24) % 64 == 0;
      // The grain darkens a pixel by 20 where (7x+3y) mod 11 is 0, 1 or 2, which is three residues
      // out of eleven.
      const int grain = ((x * 7 + y * 3) % 11 < 3) ? 20 : 0;
      // On a seam each channel drops to a third, so red goes from 180 to 60; elsewhere only the
      // grain is subtracted.
      const auto shade = [&](int c) { return static_cast<std::uint8_t>(seam ? c / 3 : c - grain); };
      pixels.insert(pixels.end(), {shade(180), shade(130), shade(80), 255});
    }
  }
  return ogf_testing::DdsUncompressed(64, 64, pixels);
}

// Leaves: green blots on nothing, cut out by the alpha test.
ogf_testing::DdsBytes Leaves() {
  std::vector<std::uint8_t> pixels;
  for (int y = 0; y < 32; ++y) {
    for (int x = 0; x < 32; ++x) {
      // dx and dy run from -4 to 3 within each 8x8 cell, giving four by four blots.
      const int dx = x % 8 - 4, dy = y % 8 - 4;
      // A pixel is a leaf inside the ellipse dx²+2dy²<14. For example, (0,0) gives 0 and is
      // inside, while (3,2) gives 9+8=17 and is outside.
      const bool leaf = dx * dx + 2 * dy * dy < 14;
      // Green varies by column, and alpha is 255 on a leaf and 0 elsewhere, so the alpha test cuts
      // out the space between blots.
      pixels.insert(pixels.end(), {50, static_cast<std::uint8_t>(120 + (x * 3) % 60), 40,
                                   static_cast<std::uint8_t>(leaf ? 255 : 0)});
    }
  }
  return ogf_testing::DdsUncompressed(32, 32, pixels);
}

void WriteViewSample(const std::filesystem::path& gamedata) {
  namespace ids = ogf_testing::geometry_ids;
  ogf_testing::MeshVisualShape crate;
  crate.texture = "prop\\prop_crate";
  ogf_testing::CubeGeometry(1, crate.vertices, crate.indices);
  ogf_testing::MeshVisualShape bush =
      ogf_testing::QuadMesh(ids::kNormal, ids::kFvfPositionNormalTex1, "trees\\trees_bush");
  bush.shader = "models\\model_aref";
  bush.vertices = ogf_testing::QuadVertices(1.3f, -1.4f);
  // The bush is shifted 1.2 along x so it stands beside the crate rather than inside it.
  for (ogf_testing::GeometryVertex& v : bush.vertices) v.x += 1.2f;
  ogf_testing::MeshVisualShape lid;
  // No .dds is written for this texture below, so the lid is the sample's missing texture.
  lid.texture = "prop\\prop_crate_lid";
  ogf_testing::GridGeometry(8, 2, lid.vertices, lid.indices);
  // Swapping y and z lays the grid flat at height 1.2 plus its old z, with every normal pointing
  // straight up.
  for (ogf_testing::GeometryVertex& v : lid.vertices) {
    const float y = v.y;
    v.y = 1.2f + v.z;
    v.z = y;
    v.nx = 0;
    v.ny = 1;
    v.nz = 0;
  }
  const std::filesystem::path model = gamedata / "meshes" / "props" / "crate.ogf";
  std::filesystem::create_directories(model.parent_path());
  ogf_testing::WriteFile(model.string(),
                         ogf_testing::GeometryModel(ids::kHierarchy, {ogf_testing::MeshVisual(crate),
                                                                      ogf_testing::MeshVisual(bush),
                                                                      ogf_testing::MeshVisual(lid)}));
  std::filesystem::create_directories(gamedata / "textures" / "prop");
  std::filesystem::create_directories(gamedata / "textures" / "trees");
  ogf_testing::WriteFile((gamedata / "textures" / "prop" / "prop_crate.dds").string(), Planks());
  ogf_testing::WriteFile((gamedata / "textures" / "trees" / "trees_bush.dds").string(), Leaves());
}

}  // namespace

int main(int argc, char* argv[]) {
  // A wrong argument count prints the usage and exits with 2.
  if (argc != 2) {
    std::fprintf(stderr, "usage: tavrin_sample_models <folder>\n");
    return 2;
  }
  const std::filesystem::path root(argv[1]);
  ogf_testing::ModelShape bandit =
      Model({"act\\act_bandit_1", "act\\act_bandit_face", "wpn\\wpn_ak74"}, "models\\model");
  bandit.sourceFile =
      "x:\\art\\\xE1\xE0\xED\xE4\xE8\xF2.object";  // "бандит" in the game's code page
  bandit.buildName = "builder";
  bandit.createName = "artist";
  bandit.modifName = "modder";
  bandit.tail = ogf_testing::FullTail();  // user data, motion references, LOD, bones
  Write(root / "edit" / "stalker_bandit.ogf", bandit);

  const std::filesystem::path meshes = root / "dump" / "meshes";
  // The same bandit model is copied into the dump tree so that its three textures also reach the
  // list.
  Write(meshes / "actors" / "bandit.ogf", bandit);
  Write(meshes / "actors" / "stalker.ogf",
        Model({"act\\act_stalker_2", "act\\act_stalker_face"}, "models\\model"));
  Write(meshes / "dynamics" / "barrel.ogf", Model({"prop\\prop_barrel"}, "models\\model"));
  Write(meshes / "weapons" / "ak74.ogf",
        Model({"wpn\\wpn_ak74", "wpn\\wpn_ak74_scope"}, "models\\weapons"));
  // One broken model, so the picture shows how a failure is reported.
  ogf_testing::WriteFile((meshes / "broken.ogf").string(), {1, 0, 0, 0, 44, 0, 0, 0, 7});
  WriteViewSample(root / "view" / "gamedata");
  return 0;
}
