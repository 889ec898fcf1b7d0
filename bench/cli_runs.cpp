/*
 * Gathers what the command-line benchmarks share: option parsing, wall and CPU timing, a median,
 * two baseline reads of a file tree, a child-process runner and a generated sound tree. Both tree
 * reads pass each matching path to ReadHead, which reuses one buffer for every file. The threaded
 * read moves the directory walk to a second thread. PrepareSounds builds its tree once, and later
 * runs reuse it.
 */
#include "cli_runs.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <thread>

#include "byte_utils/ascii_case.h"
#include "sound_fixtures.h"

extern char** environ;

namespace bench {

namespace {

namespace fs = std::filesystem;

}  // namespace

bool ParseSettings(int argc, char** argv, Settings& settings) {
  // Options come in pairs, so the loop steps by two. Any unknown name rejects the whole line, and
  // a value atoi cannot read becomes 0.
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string option = argv[i];
    const int value = std::atoi(argv[i + 1]);
    if (option == "--sounds") {
      settings.sounds = value;
    } else if (option == "--models") {
      settings.models = value;
    } else if (option == "--repeat") {
      settings.repeat = value;
    } else {
      return false;
    }
  }
  // An odd argc means no option lacks its value: "prog --sounds 500" gives argc 3 and passes,
  // while a trailing "--repeat" makes argc even and fails.
  return argc % 2 == 1 && settings.sounds > 0 && settings.models > 0 && settings.repeat > 0;
}

double Seconds(const std::function<void()>& work) {
  const auto start = std::chrono::steady_clock::now();
  work();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

double CpuSeconds(const rusage& usage) {
  return usage.ru_utime.tv_sec + usage.ru_utime.tv_usec / 1e6 + usage.ru_stime.tv_sec +
         usage.ru_stime.tv_usec / 1e6;
}

double OwnCpuSeconds(const std::function<void()>& work) {
  rusage before{}, after{};
  getrusage(RUSAGE_SELF, &before);
  work();
  getrusage(RUSAGE_SELF, &after);
  return CpuSeconds(after) - CpuSeconds(before);
}

// Sorts a copy and needs at least one value: {3,1,2} gives 2, and {4,1,3,2} sorts to 1,2,3,4 and
// gives (2+3)/2 = 2.5.
double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const std::size_t n = values.size();
  return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

namespace {

// Reads up to `limit` bytes of the file into `buffer` (0: the whole file); the bytes read.
std::size_t ReadHead(const fs::path& path, std::size_t limit, std::vector<char>& buffer) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return 0;
  std::size_t wanted = limit;
  if (limit == 0) {
    struct stat info {};
    ::fstat(fd, &info);
    wanted = static_cast<std::size_t>(info.st_size);
  }
  // The buffer only grows, so one buffer serves every file and keeps the largest size asked for so
  // far.
  if (wanted > buffer.size()) buffer.resize(wanted);
  std::size_t done = 0;
  while (done < wanted) {
    const ssize_t got = ::read(fd, buffer.data() + done, wanted - done);
    // End of file or a read error stops the loop early, and the count returned is the number of
    // bytes that actually arrived.
    if (got <= 0) break;
    done += static_cast<std::size_t>(got);
  }
  ::close(fd);
  return done;
}

}  // namespace

std::uint64_t ReadFilesWhileWalking(const std::string& folder, const std::string& extension,
                                    std::size_t limit) {
  std::mutex mutex;
  std::condition_variable more;
  std::vector<fs::path> pending;
  bool ended = false;
  std::thread walk([&] {
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
      if (!entry.is_regular_file() ||
          !byte_utils::HasExtension(entry.path().filename().string(), extension))
        continue;
      std::lock_guard lock(mutex);
      pending.push_back(entry.path());
      more.notify_one();
    }
    std::lock_guard lock(mutex);
    ended = true;
    more.notify_one();
  });
  std::uint64_t total = 0;
  std::vector<char> buffer(1 << 20);
  std::vector<fs::path> taken;
  // Each pass swaps out the whole pending batch under the lock and reads it outside the lock, so
  // the walker keeps adding paths in the meantime.
  for (bool last = false; !last;) {
    {
      std::unique_lock lock(mutex);
      more.wait(lock, [&] { return !pending.empty() || ended; });
      // The walker pushes every path before it sets ended under the same lock, so a pass that sees
      // ended has also taken the last paths.
      last = ended;
      taken.swap(pending);
    }
    for (const fs::path& path : taken) total += ReadHead(path, limit, buffer);
    taken.clear();
  }
  walk.join();
  return total;
}

std::uint64_t ReadFiles(const std::string& folder, const std::string& extension,
                        std::size_t limit) {
  std::uint64_t total = 0;
  std::vector<char> buffer(1 << 20);
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    if (!entry.is_regular_file() ||
        !byte_utils::HasExtension(entry.path().filename().string(), extension))
      continue;
    total += ReadHead(entry.path(), limit, buffer);
  }
  return total;
}

int Run(const std::string& program, const std::vector<std::string>& args, double& cpu) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  std::vector<char*> argv{const_cast<char*>(program.c_str())};
  for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);
  pid_t child = 0;
  // program is used as a path, not looked up on PATH, and it is also argv[0].
  const int error = posix_spawn(&child, program.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (error != 0) return -1;
  int status = 0;
  rusage usage{};
  ::wait4(child, &status, 0, &usage);
  cpu += CpuSeconds(usage);
  // A child ended by a signal returns -1, as a failed spawn does.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string PrepareSounds(int count) {
  // "_v2": longer sounds among them, whose last page lies beyond the head's read.
  const std::string folder = "/tmp/kelbrin_bench_sounds_v2_" + std::to_string(count);
  const std::string marker = folder + "/complete.txt";
  // Only the marker's presence is checked. It is written last, so an unfinished tree has no marker
  // and is rebuilt.
  if (fs::exists(marker)) return folder;
  fs::remove_all(folder);
  std::vector<kelbrin::testing::Bytes> variants;
  // For example, v 5 is mono, 44100 Hz and 4 s long, with a first comment and a good checksum; v 6
  // is stereo, 22050 Hz and 0.3 s long, with a broken checksum.
  for (int v = 0; v < 24; ++v) {
    kelbrin::testing::SoundFixtureOptions options;
    options.Channels = v % 3 == 0 ? 2 : 1;
    options.SampleRate = v % 2 == 0 ? 22050 : 44100;
    options.Seconds = v % 6 == 5 ? 4.0 : 0.2 + 0.1 * (v % 5);
    if (v % 4 != 3) {
      options.FirstComment =
          kelbrin::testing::RecordBytes(3, 1.0f + v, 50.0f + v, 1.0f, 0x20008000u, 30.0f);
    }
    options.BreakChecksum = v % 7 == 6;
    variants.push_back(kelbrin::testing::MakeSoundFile(options));
  }
  for (int i = 0; i < count; ++i) {
    const std::string sub = folder + "/group" + std::to_string(i % 50);
    fs::create_directories(sub);
    // Sound i goes to group i%50 with variant i%24, so sound 77 goes to group27 with variant 5.
    kelbrin::testing::WriteWholeFile(sub + "/sound" + std::to_string(i) + ".ogg",
                                     variants[static_cast<std::size_t>(i) % variants.size()]);
  }
  std::ofstream(marker) << count << " sounds\n";
  return folder;
}

// Reads the /proc/self/exe link, which Linux provides.
std::string ProgramFolder() { return fs::read_symlink("/proc/self/exe").parent_path().string(); }

}  // namespace bench
