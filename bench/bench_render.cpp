// How long the model view's software renderer takes for one frame, by the picture's size and the
// model's triangles, the model turning a little between frames as it does under the mouse; and
// the work of a thumbnail sheet (read the model, its textures, draw, PNG, write) per model over
// a tree of generated models.
//
//   bench_render [--frames N] [--models N] [--folder PATH]
//
// Figures are medians over the frames, of the time passed and of the processor time the run
// was given (on a loaded machine the second says what the frame costs); ratios are of processor
// times, against the smallest picture and model of the same run.
#include <algorithm>
#include <chrono>
#include <ctime>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "load_average.h"
#include "model_editor/core/ModelSceneReader.h"
#include "model_editor/view/ModelRenderer.h"
#include "model_editor/view/PngEncoder.h"
#include "testing/dds_builder.h"
#include "testing/ogf_geometry_builder.h"
#include "testing/scene_builder.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

double Milliseconds(Clock::duration d) {
  return std::chrono::duration<double, std::milli>(d).count();
}

tavrin::RgbaImage Checker(int size) {
  tavrin::RgbaImage image{size, size, {}};
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      const bool light = ((x / 32) + (y / 32)) % 2 == 0;
      image.pixels.insert(image.pixels.end(),
                          {static_cast<std::uint8_t>(light ? 220 : 60), 120,
                           static_cast<std::uint8_t>(x % 256), 255});
    }
  }
  return image;
}

double CpuMilliseconds(std::clock_t from, std::clock_t to) {
  return 1000.0 * static_cast<double>(to - from) / CLOCKS_PER_SEC;
}

struct FrameTimes {
  double wall = 0;
  double processor = 0;
};

// The median frame times of `frames` frames, yaw moving 3 degrees a frame.
FrameTimes MedianFrame(const tavrin::ModelScene& scene, const tavrin::TextureSet& textures,
                       int width, int height, int frames) {
  std::vector<double> wall, processor;
  tavrin::ViewCamera camera;
  for (int i = 0; i < frames; ++i) {
    camera.yawDegrees = 30 + 3.0f * static_cast<float>(i);
    const auto start = Clock::now();
    const std::clock_t cpuStart = std::clock();
    const tavrin::RgbaImage image =
        tavrin::RenderModel(scene, textures, camera, {}, width, height);
    processor.push_back(CpuMilliseconds(cpuStart, std::clock()));
    wall.push_back(Milliseconds(Clock::now() - start));
    if (image.pixels.empty()) std::abort();
  }
  std::sort(wall.begin(), wall.end());
  std::sort(processor.begin(), processor.end());
  return {wall[wall.size() / 2], processor[processor.size() / 2]};
}

void WriteBytes(const fs::path& path, const std::vector<std::uint8_t>& bytes) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// A tree of models like a mod's: a box and an alpha-tested quad each, textures beside them.
void MakeTree(const fs::path& root, int models) {
  namespace ids = ogf_testing::geometry_ids;
  WriteBytes(root / "textures" / "act" / "box.dds",
             ogf_testing::DdsCompressed("DXT1", 256, 256, ogf_testing::ColourBlock(0xF800, 0x001F, 0x1B1B1B1B), 9));
  WriteBytes(root / "textures" / "act" / "leaf.dds",
             ogf_testing::DdsCompressed("DXT5", 256, 256, ogf_testing::InterpolatedAlphaBlock(255, 0), 9));
  ogf_testing::MeshVisualShape box;
  box.texture = "act\\box";
  ogf_testing::GridGeometry(20, 2, box.vertices, box.indices);
  ogf_testing::MeshVisualShape leaf = ogf_testing::QuadMesh(ids::kNormal, ids::kFvfPositionNormalTex1, "act\\leaf");
  leaf.shader = "models\\model_aref";
  const ogf_testing::Bytes model = ogf_testing::GeometryModel(
      ids::kHierarchy, {ogf_testing::MeshVisual(box), ogf_testing::MeshVisual(leaf)});
  for (int i = 0; i < models; ++i)
    WriteBytes(root / "meshes" / ("group" + std::to_string(i / 100)) / ("model" + std::to_string(i) + ".ogf"), model);
}

}  // namespace

int main(int argc, char** argv) {
  int frames = 30, models = 1000;
  fs::path folder = fs::temp_directory_path() / "bench_render_tree";
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string option = argv[i];
    if (option == "--frames") frames = std::max(1, std::atoi(argv[i + 1]));
    if (option == "--models") models = std::max(1, std::atoi(argv[i + 1]));
    if (option == "--folder") folder = argv[i + 1];
  }
  std::printf("load averages before: %s\n", LoadAverages().c_str());

  tavrin::TextureSet textures;
  textures.Add("sheet", Checker(512));
  struct Size {
    int width, height;
  };
  const std::vector<Size> sizes = {{256, 192}, {1024, 768}};
  const std::vector<int> cells = {32, 100, 200};  // 2,048, 20,000 and 80,000 triangles
  double baseline = 0;
  std::printf("%-12s %10s %10s %10s %12s %8s\n", "picture", "triangles", "wall ms", "cpu ms",
              "cpu frames/s", "ratio");
  for (const Size& size : sizes) {
    for (const int c : cells) {
      tavrin::ModelScene scene;
      scene.meshes.push_back(ogf_testing::RippledSheet(0, "sheet", c));
      const FrameTimes t = MedianFrame(scene, textures, size.width, size.height, frames);
      if (baseline == 0) baseline = std::max(t.processor, 0.001);
      std::printf("%4dx%-7d %10zu %10.2f %10.2f %12.1f %8.2f\n", size.width, size.height,
                  scene.meshes[0].indices.size() / 3, t.wall, t.processor,
                  1000.0 / std::max(t.processor, 0.001), t.processor / baseline);
    }
  }

  fs::remove_all(folder);
  MakeTree(folder, models);
  std::vector<fs::path> paths;
  for (const auto& entry : fs::recursive_directory_iterator(folder / "meshes"))
    if (entry.is_regular_file()) paths.push_back(entry.path());
  const fs::path thumbnails = folder / "thumbnails";
  fs::create_directories(thumbnails);
  const tavrin::TextureFolders folders{(folder / "textures").string(), ""};
  const auto start = Clock::now();
  const std::clock_t cpuStart = std::clock();
  std::size_t bytes = 0;
  for (const fs::path& path : paths) {
    const tavrin::ModelSceneResult read = tavrin::ReadModelSceneFile(path.string());
    const tavrin::SceneTextures loaded = tavrin::LoadSceneTextures(read.scene, folders);
    const std::string png = tavrin::EncodePng(
        tavrin::RenderModel(read.scene, loaded.textures, {}, {}, 256, 256));
    std::ofstream(thumbnails / (path.stem().string() + ".png"), std::ios::binary) << png;
    bytes += png.size();
  }
  const double total = Milliseconds(Clock::now() - start);
  const double cpu = CpuMilliseconds(cpuStart, std::clock());
  const double count = static_cast<double>(paths.size());
  std::printf("thumbnails: %zu models (800 triangles, two DDS textures each) at 256x256: "
              "%.0f ms passed (%.2f a model), %.0f ms of processor time (%.2f a model), "
              "%.1f MB of PNG\n",
              paths.size(), total, total / count, cpu, cpu / count,
              static_cast<double>(bytes) / 1e6);
  fs::remove_all(folder);
  std::printf("load averages after: %s\n", LoadAverages().c_str());
  return 0;
}
