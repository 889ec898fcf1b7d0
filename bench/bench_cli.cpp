// How long the command-line tools take over many files, next to the least their work needs.
//
//   bench_cli [--sounds N] [--models N] [--repeat R]
//
// (a) kelbrin-cli show --json -r DIR over N generated sounds, against walking the same folder
//     and reading the first 64 KiB of each file;
// (b) kelbrin-cli show -r, check -r and export -r over the same sounds, against a walk on a
//     second thread handing each path to this one, which reads the first 10 KiB of the file
//     (the commands walk and read on two threads too; show and export also read each file's
//     tail for the sound's length, a cost the baseline leaves out on purpose);
// (c) tavrin-cli dump over the dump benchmark's model tree, against walking it and reading
//     every model whole.
// The programs run as child processes with stdout to /dev/null, page cache warm.
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "cli_runs.h"
#include "load_average.h"
#include "model_tree.h"

using namespace bench;

namespace {

// One thing measured: its name, and what runs it once (its CPU time added to the argument,
// its exit status returned; a baseline in this process returns 0).
struct Measured {
  const char* name;
  std::function<int(double& cpu)> run;
};

std::function<int(double&)> InProcess(std::function<void()> work) {
  return [work](double& cpu) {
    cpu += OwnCpuSeconds(work);
    return 0;
  };
}

std::function<int(double&)> Child(std::string program, std::vector<std::string> args) {
  return [program, args](double& cpu) { return Run(program, args, cpu); };
}

}  // namespace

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

  enum { kHeads64, kShowJson, kWalkAhead10, kShow, kCheck, kExport, kModels, kDump, kCount };
  const Measured measured[kCount] = {
      {"walk + read first 64 KiB of each sound",
       InProcess([&] { ReadFiles(sounds, ".ogg", 65536); })},
      {"kelbrin-cli show --json -r", Child(kelbrin, {"show", "--json", "-r", sounds})},
      {"walk on 2nd thread + read first 10 KiB",
       InProcess([&] { ReadFilesWhileWalking(sounds, ".ogg", 10240); })},
      {"kelbrin-cli show -r", Child(kelbrin, {"show", "-r", sounds})},
      {"kelbrin-cli check -r", Child(kelbrin, {"check", "-r", sounds})},
      {"kelbrin-cli export -r", Child(kelbrin, {"export", "-r", sounds})},
      {"walk + read every model whole", InProcess([&] { ReadFiles(tree.folder, ".ogf", 0); })},
      {"tavrin-cli dump", Child(tavrin, {"dump", tree.folder, "--output", list})},
  };

  std::printf("load average before: %s\n", LoadAverages().c_str());
  // Interleaved, so that a change in the machine's other load touches all of them alike.
  std::vector<double> wall[kCount], cpu[kCount];
  int status[kCount] = {};
  for (int run = 0; run < settings.repeat; ++run) {
    for (int i = 0; i < kCount; ++i) {
      double used = 0;
      wall[i].push_back(Seconds([&] { status[i] = measured[i].run(used); }));
      cpu[i].push_back(used);
    }
  }
  std::printf("load average after: %s (on %ld processors)\n", LoadAverages().c_str(),
              ::sysconf(_SC_NPROCESSORS_ONLN));
  std::printf("median of %d runs, warm page cache (wall / user+system CPU):\n", settings.repeat);
  double w[kCount], c[kCount];
  for (int i = 0; i < kCount; ++i) {
    w[i] = Median(wall[i]);
    c[i] = Median(cpu[i]);
    std::printf("  %-40s: %8.3f s  / %8.3f s\n", measured[i].name, w[i], c[i]);
  }
  const auto ratio = [&](int command, int baseline, const char* name, const char* target) {
    std::printf("%-10s / baseline: wall %.2f, CPU %.2f%s; exit status %d\n", name,
                w[command] / w[baseline], c[command] / c[baseline], target, status[command]);
  };
  ratio(kShowJson, kHeads64, "show --json", " (target <= 1.5)");
  ratio(kShow, kWalkAhead10, "show -r", " (target <= 1.3, wall, on a quiet machine)");
  ratio(kCheck, kWalkAhead10, "check -r", " (target <= 1.3, wall, on a quiet machine)");
  ratio(kExport, kWalkAhead10, "export -r", " (target <= 1.3, wall, on a quiet machine)");
  ratio(kDump, kModels, "dump", "");
  std::filesystem::remove(list);
  return 0;
}
