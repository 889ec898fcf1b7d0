// The cost of tavrin-cli render -r, next to what it is measured against.
//
//   bench_render_tree [--models N] [--repeat R]
//
// A game folder of N generated models (1,000 by default: one to four children each, grids of
// 32 to 1,152 triangles in plain, progressive and skinned meshes, 64x64 textures of which
// every fifth is missing) is drawn as thumbnails (256x192) by `tavrin-cli render -r`, against
// `tavrin-cli show -r` over the same models (every model read, nothing drawn), and the same
// pictures drawn in this process (geometry read, textures decoded, render, PNG) split by step.
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "cli_runs.h"
#include "load_average.h"
#include "model_editor/core/ModelSceneReader.h"
#include "model_editor/testing/ogf_geometry_builder.h"
#include "model_editor/view/ModelRenderer.h"
#include "model_editor/view/PngEncoder.h"
#include "model_editor/view/TextureLookup.h"

using namespace bench;

namespace {

namespace fs = std::filesystem;
using namespace ogf_testing;
namespace ids = ogf_testing::geometry_ids;

// Texture names run tex_0 to tex_49 and models share them through (index + c) % kTextures; the
// game folder holds 40 of the 50 files.
constexpr int kTextures = 50;

// An uncompressed 32-bit DDS with a pattern, no mipmaps.
Bytes PatternDds(int side, int seed) {
  // The DDS magic, then seven header words: the header's size, flags, the side as height and
  // width, a row pitch of side * 4 bytes (four bytes a pixel), depth 0 and one mip level.
  Bytes out = {'D', 'D', 'S', ' '};
  const std::uint32_t header[7] = {124, 0x100F, std::uint32_t(side), std::uint32_t(side),
                                   std::uint32_t(side * 4), 0, 1};
  for (std::uint32_t v : header) PutU32(out, v);
  // Zero-fills the eleven reserved header words (72 header bytes after the magic, 28 of them
  // written), so the pixel format lands at its place.
  out.resize(4 + 72);
  // Eight pixel-format words: 32 bits a pixel, and four masks of one byte each.
  for (std::uint32_t v : {32u, 0x41u, 0u, 32u, 0x00FF0000u, 0x0000FF00u, 0x000000FFu, 0xFF000000u}) {
    PutU32(out, v);
  }
  PutU32(out, 0x1000);
  // Zero-fills up to byte 128, the header's end, so the pixels start there.
  out.resize(128, 0);
  for (int y = 0; y < side; ++y) {
    for (int x = 0; x < side; ++x) {
      // Squares of 8 pixels alternate between 200 and 60 + seed; for seed 49 the dark squares are
      // 109.
      const auto shade = static_cast<std::uint8_t>(((x / 8 + y / 8) % 2) ? 200 : 60 + seed);
      // seed stays below 50, so seed * 5 is at most 245 and fits a byte.
      out.insert(out.end(), {shade, static_cast<std::uint8_t>(seed * 5), 128, 255});
    }
  }
  return out;
}

Bytes BenchModel(int index) {
  // The file's header gives 32 to 1,152 triangles for these 4 to 24 cells.
  static constexpr int kCells[4] = {4, 8, 16, 24};
  const int children = 1 + index % 4;
  // index % 3 picks the kind: 2 skinned, 1 progressive, 0 plain. Index 5 gives two skinned
  // children with 8 and 16 cells, textures tex_5 and tex_6, and formats kSkinned4W then
  // kSkinned1L.
  const bool skinned = index % 3 == 2;
  std::vector<Bytes> visuals;
  for (int c = 0; c < children; ++c) {
    MeshVisualShape mesh;
    GridGeometry(kCells[(index + c) % 4], 2.0f, mesh.vertices, mesh.indices);
    // Each child is lifted 0.3 higher than the one before, so the children's grids do not lie in
    // one plane.
    for (GeometryVertex& v : mesh.vertices) v.z += 0.3f * static_cast<float>(c);
    mesh.texture = "bench\\tex_" + std::to_string((index + c) % kTextures);
    if (skinned) {
      mesh.type = ids::kSkinnedStatic;
      mesh.vertexFormat = (index + c) % 2 == 0 ? ids::kSkinned1L : ids::kSkinned4W;
    } else if (index % 3 == 1) {
      mesh.type = ids::kProgressive;
      const auto triangles = static_cast<std::uint16_t>(mesh.indices.size() / 3);
      // One window spans every triangle and vertex. At 24 cells the 1,152 triangles fit the 16-bit
      // fields.
      mesh.windows = {{0, triangles, static_cast<std::uint16_t>(mesh.vertices.size())}};
    }
    visuals.push_back(MeshVisual(mesh));
  }
  // Skinned models take the animated-skeleton type and FullTail(); the rest are plain hierarchies.
  return skinned ? GeometryModel(ids::kSkeletonAnimated, visuals, FullTail())
                 : GeometryModel(ids::kHierarchy, visuals);
}

// The game folder, made once: meshes in 20 folders, every fifth texture left out.
std::string PrepareGameFolder(int models, std::uint64_t& triangles) {
  // The model count is in the path, so trees of different sizes do not overwrite each other.
  const std::string gamedata = "/tmp/tavrin_bench_render_" + std::to_string(models) + "/gamedata";
  const std::string marker = gamedata + "/complete.txt";
  triangles = 0;
  // The marker means the folder is reused as it is. Triangles are still counted from the models
  // built in memory, so the total is right either way.
  const bool made = fs::exists(marker);
  if (!made) fs::remove_all(gamedata);
  for (int i = 0; i < models; ++i) {
    const Bytes model = BenchModel(i);
    for (const auto& mesh : tavrin::ReadModelScene(model).scene.meshes) {
      triangles += mesh.indices.size() / 3;
    }
    if (made) continue;
    const fs::path path = fs::path(gamedata) / "meshes" / ("set_" + std::to_string(i % 20)) /
                          ("model_" + std::to_string(i) + ".ogf");
    fs::create_directories(path.parent_path());
    WriteFile(path.string(), model);
  }
  if (!made) {
    for (int t = 0; t < kTextures; ++t) {
      // t % 5 == 4 leaves out tex_4, tex_9 and so on: 10 of the 50.
      if (t % 5 == 4) continue;
      const fs::path path =
          fs::path(gamedata) / "textures" / "bench" / ("tex_" + std::to_string(t) + ".dds");
      fs::create_directories(path.parent_path());
      WriteFile(path.string(), PatternDds(64, t));
    }
    // The marker is written last, so an interrupted build leaves none and the next run builds
    // again.
    std::ofstream(marker) << models << " models\n";
  }
  return gamedata;
}

// The order is the directory iterator's. The same list serves every in-process run.
std::vector<std::string> ModelPaths(const std::string& meshes) {
  std::vector<std::string> paths;
  for (const auto& entry : fs::recursive_directory_iterator(meshes)) {
    if (entry.is_regular_file() && entry.path().extension() == ".ogf") {
      paths.push_back(entry.path().string());
    }
  }
  return paths;
}

// Seconds summed over every model of one run, one sum per step.
struct Steps {
  double read = 0, textures = 0, draw = 0, png = 0;
};

// The pictures drawn in this process, each step timed apart.
Steps DrawInProcess(const std::vector<std::string>& paths) {
  Steps steps;
  for (const std::string& path : paths) {
    tavrin::ModelSceneResult read;
    steps.read += Seconds([&] { read = tavrin::ReadModelSceneFile(path); });
    tavrin::SceneTextures textures;
    steps.textures += Seconds([&] {
      // The textures folder comes from each model's own path; the second folder is empty.
      textures = tavrin::LoadSceneTextures(read.scene, {tavrin::TexturesFolderFor(path), ""});
    });
    tavrin::RgbaImage picture;
    steps.draw += Seconds([&] {
      picture = tavrin::RenderModel(read.scene, textures.textures, tavrin::ViewCamera{},
                                    tavrin::RenderOptions{}, 256, 192);
    });
    // Only the encoding's time counts; the PNG is thrown away.
    steps.png += Seconds([&] { tavrin::EncodePng(picture); });
  }
  return steps;
}

}  // namespace

int main(int argc, char** argv) {
  Settings settings{.sounds = 1, .models = 1000, .repeat = 3};  // no sounds are used
  if (!ParseSettings(argc, argv, settings)) {
    std::fprintf(stderr, "usage: %s [--models N] [--repeat R]\n", argv[0]);
    return 2;
  }
  const std::string tavrin = ProgramFolder() + "/tavrin-cli";
  std::uint64_t triangles = 0;
  const std::string gamedata = PrepareGameFolder(settings.models, triangles);
  const std::string meshes = gamedata + "/meshes";
  // Sits beside gamedata, under the folder named for the model count.
  const std::string thumbs = gamedata + "/../thumbs";
  const std::vector<std::string> paths = ModelPaths(meshes);
  std::printf("game folder: %s (%zu models, %llu triangles)\n", gamedata.c_str(), paths.size(),
              static_cast<unsigned long long>(triangles));
  ReadFiles(meshes, ".ogf", 0);  // warm the page cache

  std::printf("load average before: %s\n", LoadAverages().c_str());
  std::vector<double> wall[2], cpu[2];
  std::vector<Steps> inProcess;
  int renderStatus = 0;
  // Each run measures show, then render, then the in-process drawing, so a change in the machine's
  // load touches all three.
  for (int run = 0; run < settings.repeat; ++run) {
    double used = 0;
    wall[0].push_back(Seconds([&] { Run(tavrin, {"show", "-r", meshes}, used); }));
    cpu[0].push_back(used);
    used = 0;
    // Emptied before each render, so every run writes all the thumbnails anew.
    fs::remove_all(thumbs);
    wall[1].push_back(Seconds([&] {
      renderStatus = Run(tavrin, {"render", "-r", meshes, "--output-dir", thumbs}, used);
    }));
    cpu[1].push_back(used);
    inProcess.push_back(DrawInProcess(paths));
  }
  std::printf("load average after: %s (on %ld processors)\n", LoadAverages().c_str(),
              ::sysconf(_SC_NPROCESSORS_ONLN));
  const double models = static_cast<double>(paths.size());
  std::printf("median of %d runs, warm page cache (wall / user+system CPU):\n", settings.repeat);
  const char* names[2] = {"tavrin-cli show -r (read only)", "tavrin-cli render -r (256x192)"};
  double w[2], c[2];
  for (int i = 0; i < 2; ++i) {
    w[i] = Median(wall[i]);
    c[i] = Median(cpu[i]);
    std::printf("  %-36s: %8.3f s  / %8.3f s  (%.2f ms a model)\n", names[i], w[i], c[i],
                1000 * w[i] / models);
  }
  std::printf("render -r / show -r: wall %.2f, CPU %.2f; exit status %d (0 expected: missing "
              "textures are no failure)\n",
              w[1] / w[0], c[1] / c[0], renderStatus);
  // Each step's median is taken across runs on its own, so the four need not add up to any one
  // run.
  std::vector<double> read, textures, draw, png;
  for (const Steps& s : inProcess) {
    read.push_back(s.read);
    textures.push_back(s.textures);
    draw.push_back(s.draw);
    png.push_back(s.png);
  }
  // A run's total for a step, divided by the model count and scaled by 1000, gives milliseconds a
  // model.
  std::printf("in this process, per model (median): geometry %.3f ms, textures %.3f ms, "
              "draw %.3f ms, PNG %.3f ms\n",
              1000 * Median(read) / models, 1000 * Median(textures) / models,
              1000 * Median(draw) / models, 1000 * Median(png) / models);
  fs::remove_all(thumbs);
  return 0;
}
