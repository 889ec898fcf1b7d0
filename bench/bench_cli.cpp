// How long the command-line tools take over many files, next to the least their work needs.
//
//   bench_cli [--sounds N] [--models N] [--repeat R]
//
// (a) kelbrin-cli show --json -r DIR over N generated sounds, against walking the same folder
//     and reading the first 64 KiB of each file;
// (b) tavrin-cli dump over the dump benchmark's model tree, against walking it and reading
//     every model whole.
// Both programs run as child processes with stdout to /dev/null, page cache warm.
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "cli_runs.h"
#include "load_average.h"
#include "model_tree.h"

using namespace bench;

int main(int argc, char** argv) {
  Settings settings{.sounds = 5000, .models = 20000, .repeat = 5};
  if (!ParseSettings(argc, argv, settings)) {
    std::fprintf(stderr, "usage: %s [--sounds N] [--models N] [--repeat R]\n", argv[0]);
    return 2;
  }
  const std::string kelbrin = ProgramFolder() + "/kelbrin-cli";
  const std::string tavrin = ProgramFolder() + "/tavrin-cli";

  const std::string sounds = PrepareSounds(settings.sounds);
  ModelTreeShape shape;
  shape.models = settings.models;
  const ModelTree tree = PrepareModelTree(shape);
  std::printf("sounds: %s (%d files)\nmodels: %s (%d files, %.1f MB)\n", sounds.c_str(),
              settings.sounds, tree.folder.c_str(), tree.models, tree.bytes / 1048576.0);

  // Warm the page cache for both sets.
  ReadFiles(sounds, ".ogg", 0);
  ReadFiles(tree.folder, ".ogf", 0);
  const std::string list = "/tmp/bench_cli_TexturesDump.txt";

  std::printf("load average before: %s\n", LoadAverages().c_str());
  // Wall and CPU time of each of the four, per run.
  std::vector<double> wall[4], cpu[4];
  int showStatus = 0, dumpStatus = 0;
  for (int run = 0; run < settings.repeat; ++run) {
    double used = 0;
    wall[0].push_back(
        Seconds([&] { used = OwnCpuSeconds([&] { ReadFiles(sounds, ".ogg", 65536); }); }));
    cpu[0].push_back(used);
    used = 0;
    wall[1].push_back(Seconds([&] {
      showStatus = Run(kelbrin, {"show", "--json", "-r", sounds}, used);
    }));
    cpu[1].push_back(used);
    wall[2].push_back(
        Seconds([&] { used = OwnCpuSeconds([&] { ReadFiles(tree.folder, ".ogf", 0); }); }));
    cpu[2].push_back(used);
    used = 0;
    wall[3].push_back(Seconds([&] {
      dumpStatus = Run(tavrin, {"dump", tree.folder, "--output", list}, used);
    }));
    cpu[3].push_back(used);
  }
  std::printf("load average after: %s (on %ld processors)\n", LoadAverages().c_str(),
              ::sysconf(_SC_NPROCESSORS_ONLN));
  std::printf("median of %d runs, warm page cache (wall / user+system CPU):\n", settings.repeat);
  const char* names[4] = {"walk + read first 64 KiB of each sound", "kelbrin-cli show --json -r",
                          "walk + read every model whole", "tavrin-cli dump"};
  double w[4], c[4];
  for (int i = 0; i < 4; ++i) {
    w[i] = Median(wall[i]);
    c[i] = Median(cpu[i]);
    std::printf("  %-40s: %8.3f s  / %8.3f s\n", names[i], w[i], c[i]);
  }
  std::printf("show / baseline: wall %.2f, CPU %.2f (target <= 1.5); exit status %d\n", w[1] / w[0],
              c[1] / c[0], showStatus);
  std::printf("dump / baseline: wall %.2f, CPU %.2f; exit status %d\n", w[3] / w[2], c[3] / c[2],
              dumpStatus);
  std::filesystem::remove(list);
  return 0;
}
