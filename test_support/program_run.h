#pragma once
// Runs a built command-line program as a child process and collects what it printed.
// The child can be made to run as the unprivileged user, under a file size limit, with extra
// environment variables, or with its stderr on a terminal.
#include <sys/resource.h>

#include <optional>
#include <string>
#include <vector>

namespace test_support {

// Where the child's stdout goes: a pipe the test reads, the device that is always full, or a
// pipe whose reading end is already closed.
enum class StdoutTarget { Captured, FullDevice, ClosedPipe };

struct RunOptions {
  bool asNobody = false;                 // drop to the unprivileged user when running as root
  std::optional<rlim_t> fileSizeLimit;   // RLIMIT_FSIZE of the child
  std::vector<std::string> environment;  // "NAME=value" set in the child
  bool stderrOnTerminal = false;         // stderr is a pseudo-terminal
  StdoutTarget stdoutTarget = StdoutTarget::Captured;
};

// The two ways the write-failure tests make a write fail.
RunOptions UnderFileSizeLimit(rlim_t bytes);
RunOptions AsNobody();

struct RunResult {
  int exitCode = -1;  // 128 + signal when the child was killed
  std::string out;
  std::string err;
};

// A built program of this build (MODTOOLS_BIN_DIR, set by the test declarations).
std::string ProgramPath(const std::string& name);

// The program as the unprivileged user can start it: itself, or, when a folder on its path is
// closed to that user (a checkout in root's home, mode 700), a copy in a folder open to it.
std::string ReachableProgram(const std::string& program);

RunResult RunProgram(const std::string& program, const std::vector<std::string>& args,
                     const RunOptions& options = {});

}  // namespace test_support
