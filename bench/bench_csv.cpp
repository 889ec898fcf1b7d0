// The cost of the table commands, next to what they are measured against.
//
//   bench_csv [--sounds N] [--models N] [--repeat R]
//
// (a) kelbrin-cli export -r DIR over N generated sounds (20,000 by default), against walking
//     the same folder and reading the first 64 KiB of each file (the baseline of bench_cli);
// (b) tavrin-cli missing-textures over a game folder whose meshes are the dump benchmark's
//     model tree and whose textures folder holds every second texture the models use, against
//     the texture list (tavrin-cli dump) of the same models.
// The programs run as child processes with stdout to /dev/null, page cache warm.
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "cli_runs.h"
#include "load_average.h"
#include "model_editor/core/Cp1251.h"
#include "model_tree.h"

using namespace bench;

namespace {

namespace fs = std::filesystem;

// An empty .dds under `textures` for every second name of the texture list of `meshes`, so
// that half of the textures are missing; made once.
void PrepareTextures(const std::string& tavrin, const std::string& meshes,
                     const std::string& textures) {
  const std::string marker = textures + "/complete.txt";
  if (fs::exists(marker)) return;
  fs::remove_all(textures);
  const std::string list = textures + ".list";
  double cpu = 0;
  Run(tavrin, {"dump", meshes, "--no-prefix", "--no-extra", "--output", list}, cpu);
  std::ifstream in(list, std::ios::binary);
  std::string name;
  int index = 0;
  while (std::getline(in, name)) {
    if (!name.empty() && name.back() == '\r') name.pop_back();
    if (name.empty() || index++ % 2 == 1) continue;
    for (char& c : name) {
      if (c == '\\') c = '/';
    }
    const fs::path file = fs::path(textures) / Cp1251ToUtf8(name);
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary);
  }
  fs::remove(list);
  std::ofstream(marker) << index << " names, every second one present\n";
}

}  // namespace

int main(int argc, char** argv) {
  Settings settings{.sounds = 20000, .models = 20000, .repeat = 3};
  if (!ParseSettings(argc, argv, settings)) {
    std::fprintf(stderr, "usage: %s [--sounds N] [--models N] [--repeat R]\n", argv[0]);
    return 2;
  }
  const std::string kelbrin = ProgramFolder() + "/kelbrin-cli";
  const std::string tavrin = ProgramFolder() + "/tavrin-cli";

  const std::string sounds = PrepareSounds(settings.sounds);
  const std::string gamedata = "/tmp/tavrin_bench_gamedata_" + std::to_string(settings.models);
  ModelTreeShape shape;
  shape.models = settings.models;
  shape.folder = gamedata + "/meshes";
  const ModelTree tree = PrepareModelTree(shape);
  PrepareTextures(tavrin, tree.folder, gamedata + "/textures");
  std::printf("sounds: %s (%d files)\ngame folder: %s (%d models, %.1f MB)\n", sounds.c_str(),
              settings.sounds, gamedata.c_str(), tree.models, tree.bytes / 1048576.0);

  // Warm the page cache for both sets.
  ReadFiles(sounds, ".ogg", 0);
  ReadFiles(tree.folder, ".ogf", 0);
  const std::string table = "/tmp/bench_csv_export.csv";
  const std::string list = "/tmp/bench_csv_TexturesDump.txt";

  std::printf("load average before: %s\n", LoadAverages().c_str());
  std::vector<double> wall[4], cpu[4];
  int exportStatus = 0, missingStatus = 0;
  for (int run = 0; run < settings.repeat; ++run) {
    double used = 0;
    wall[0].push_back(
        Seconds([&] { used = OwnCpuSeconds([&] { ReadFiles(sounds, ".ogg", 65536); }); }));
    cpu[0].push_back(used);
    used = 0;
    wall[1].push_back(Seconds([&] {
      exportStatus = Run(kelbrin, {"export", "-r", sounds, "--output", table}, used);
    }));
    cpu[1].push_back(used);
    used = 0;
    wall[2].push_back(Seconds([&] { Run(tavrin, {"dump", tree.folder, "--output", list}, used); }));
    cpu[2].push_back(used);
    used = 0;
    wall[3].push_back(Seconds([&] {
      missingStatus = Run(tavrin, {"missing-textures", gamedata}, used);
    }));
    cpu[3].push_back(used);
  }
  std::printf("load average after: %s (on %ld processors)\n", LoadAverages().c_str(),
              ::sysconf(_SC_NPROCESSORS_ONLN));
  std::printf("median of %d runs, warm page cache (wall / user+system CPU):\n", settings.repeat);
  const char* names[4] = {"walk + read first 64 KiB of each sound", "kelbrin-cli export -r",
                          "tavrin-cli dump (texture list)", "tavrin-cli missing-textures"};
  double w[4], c[4];
  for (int i = 0; i < 4; ++i) {
    w[i] = Median(wall[i]);
    c[i] = Median(cpu[i]);
    std::printf("  %-40s: %8.3f s  / %8.3f s\n", names[i], w[i], c[i]);
  }
  std::printf("export / baseline: wall %.2f, CPU %.2f; exit status %d\n", w[1] / w[0], c[1] / c[0],
              exportStatus);
  // Half of the textures were left out, so the expected exit status is 1.
  std::printf("missing-textures / texture list: wall %.2f, CPU %.2f; exit status %d\n", w[3] / w[2],
              c[3] / c[2], missingStatus);
  fs::remove(table);
  fs::remove(list);
  return 0;
}
