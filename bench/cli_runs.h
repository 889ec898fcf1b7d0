#pragma once
// What the command-line benchmarks share: timing, running a tool as a child process, plain
// reads of a tree as the baseline, and the generated sound tree.
#include <sys/resource.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace bench {

struct Settings {
  int sounds = 0;
  int models = 0;
  int repeat = 0;
};

// "--sounds N", "--models N" and "--repeat R", each optional, over the defaults in `settings`.
bool ParseSettings(int argc, char** argv, Settings& settings);

double Seconds(const std::function<void()>& work);

double CpuSeconds(const rusage& usage);

// User + system time of this process spent in `work`: the figure that other load on the
// machine disturbs least.
double OwnCpuSeconds(const std::function<void()>& work);

double Median(std::vector<double> values);

// Walks `folder` and reads up to `limit` bytes of each file with the extension (0: whole).
std::uint64_t ReadFiles(const std::string& folder, const std::string& extension, std::size_t limit);

// The same walk on a second thread, handing each path over as it is found, while this thread
// reads up to `limit` bytes of each file: the least a walk that reads as it goes can take.
std::uint64_t ReadFilesWhileWalking(const std::string& folder, const std::string& extension,
                                    std::size_t limit);

// Runs the program with stdout and stderr to /dev/null; returns its exit status and adds its
// user + system time to `cpu`.
int Run(const std::string& program, const std::vector<std::string>& args, double& cpu);

// N sounds in 50 folders, made from a few dozen encoded variants (with and without a record,
// mono and stereo, some with a bad checksum), reused when already complete.
std::string PrepareSounds(int count);

// The folder this benchmark program was started from, where the tools are built too.
std::string ProgramFolder();

}  // namespace bench
