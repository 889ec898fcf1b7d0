// How long tavrin-cli check -r takes over a large generated game folder, next to reading every
// byte of the same models in the same run, and how many bytes the check reads.
//
//   bench_check [--models N] [--repeat R]
//
// (a) walk the tree and read every model whole: what a check that reads everything would cost;
// (b) tavrin-cli check -r run as a process (every check, half the textures present);
// (c) the bytes the check's reading takes from the files (the core's own reading, in this
//     process), next to the tree's size, and the same figure for the texture list's reading.
// Each figure is the median of R warm runs; the load average is printed before and after.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "cli_runs.h"
#include "load_average.h"
#include "model_editor/core/ChunkedFile.h"
#include "model_editor/core/ModelCheck.h"
#include "model_editor/core/OGFFile.h"
#include "model_editor/core/OGFFolderWalk.h"
#include "model_tree.h"

namespace {

using namespace bench;
namespace fs = std::filesystem;

// An empty .dds for every second model's first texture name is enough to make the check look
// the textures folder up as it does in a real mod; made once.
void PrepareTextures(const std::string& meshes, const std::string& textures) {
  const std::string marker = textures + "/complete.txt";
  if (fs::exists(marker)) return;
  fs::remove_all(textures);
  TOGFFile model;
  TChunkedFile buffer;
  int index = 0;
  FindOGFFiles(meshes, [&](const std::string& path) {
    if (!model.LoadNamesFromFile(path, buffer)) return true;
    if (index++ % 2 == 0 && !model.Children.empty()) {
      std::string name = model.Children.front().Texture.Name;
      for (char& c : name) c = c == '\\' ? '/' : c;
      const fs::path file = fs::path(textures) / (name + ".dds");
      std::error_code error;
      fs::create_directories(file.parent_path(), error);
      std::ofstream(file, std::ios::binary);
    }
    return true;
  });
  std::ofstream(marker) << index << " models\n";
}

}  // namespace

int main(int argc, char** argv) {
  Settings settings{.sounds = 1, .models = 20000, .repeat = 3};  // no sounds are made
  if (!ParseSettings(argc, argv, settings)) {
    std::fprintf(stderr, "usage: %s [--models N] [--repeat R]\n", argv[0]);
    return 2;
  }
  const std::string tavrin = ProgramFolder() + "/tavrin-cli";
  const std::string gamedata = "/tmp/tavrin_bench_check_" + std::to_string(settings.models);
  ModelTreeShape shape;
  shape.models = settings.models;
  shape.folder = gamedata + "/meshes";
  const ModelTree tree = PrepareModelTree(shape);
  PrepareTextures(tree.folder, gamedata + "/textures");
  std::printf("game folder: %s (%d models, %.1f MB)\n", gamedata.c_str(), tree.models,
              tree.bytes / 1048576.0);

  ReadFiles(tree.folder, ".ogf", 0);  // warm the page cache
  std::printf("load average before: %s\n", LoadAverages().c_str());
  std::vector<double> readAll, check;
  int status = 0;
  for (int run = 0; run < settings.repeat; ++run) {
    readAll.push_back(Seconds([&] { ReadFiles(tree.folder, ".ogf", 0); }));
    double cpu = 0;
    check.push_back(Seconds([&] { status = Run(tavrin, {"check", "-r", tree.folder}, cpu); }));
  }
  std::printf("load average after:  %s\n", LoadAverages().c_str());

  // The bytes each reading takes, counted by the chunk reader itself.
  TChunkedFile checkBuffer, namesBuffer;
  TOGFFile model;
  const platform::GameTree game({gamedata}, tavrin::GameNameKey);
  FindOGFFiles(tree.folder, [&](const std::string& path) {
    (void)tavrin::CheckModelFile(path, checkBuffer, game);
    (void)model.LoadNamesFromFile(path, namesBuffer);
    return true;
  });

  const double a = Median(readAll), b = Median(check);
  std::printf("(a) read every byte of every model:  %.3f s\n", a);
  std::printf("(b) tavrin-cli check -r (exit %d):     %.3f s   %.2fx of (a)\n", status, b, b / a);
  std::printf("(c) bytes the check reads:           %.1f MB of %.1f MB (%.1f%%)\n",
              checkBuffer.BytesFetched() / 1048576.0, tree.bytes / 1048576.0,
              100.0 * static_cast<double>(checkBuffer.BytesFetched()) /
                  static_cast<double>(tree.bytes));
  std::printf("    bytes the texture list reads:    %.1f MB (%.1f%%)\n",
              namesBuffer.BytesFetched() / 1048576.0,
              100.0 * static_cast<double>(namesBuffer.BytesFetched()) /
                  static_cast<double>(tree.bytes));
  return 0;
}
