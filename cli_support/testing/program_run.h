#pragma once
// Runs a built command-line program as a child process and collects what it printed.
// The child can be made to run as an unprivileged user, under a file size limit, with extra
// environment variables, or with its stderr on a terminal.
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace cli_testing {

struct RunOptions {
  bool asNobody = false;                 // drop to uid/gid 65534 when running as root
  std::optional<rlim_t> fileSizeLimit;   // RLIMIT_FSIZE of the child
  std::vector<std::string> environment;  // "NAME=value" set in the child
  bool stderrOnTerminal = false;         // stderr is a pseudo-terminal
};

// The two ways the write-failure tests make a write fail.
inline RunOptions UnderFileSizeLimit(rlim_t bytes) {
  RunOptions options;
  options.fileSizeLimit = bytes;
  return options;
}

inline RunOptions AsNobody() {
  RunOptions options;
  options.asNobody = true;
  return options;
}

struct RunResult {
  int exitCode = -1;  // 128 + signal when the child was killed
  std::string out;
  std::string err;
};

inline std::string ProgramPath(const std::string& name) {
  const char* dir = std::getenv("MODTOOLS_BIN_DIR");
  return std::string(dir ? dir : ".") + "/" + name;
}

inline void DrainInto(int fd, std::string& text, bool& open) {
  char chunk[4096];
  const ssize_t got = ::read(fd, chunk, sizeof chunk);
  if (got > 0) {
    text.append(chunk, static_cast<std::size_t>(got));
  } else if (got == 0 || errno != EINTR) {
    open = false;  // end of file, or EIO from a terminal whose other side closed
  }
}

inline RunResult RunProgram(const std::string& program, const std::vector<std::string>& args,
                            const RunOptions& options = {}) {
  RunResult result;
  int outPipe[2], errPipe[2];
  if (::pipe(outPipe) != 0) return result;
  int terminalSlave = -1;
  if (options.stderrOnTerminal) {
    if (::openpty(&errPipe[0], &terminalSlave, nullptr, nullptr, nullptr) != 0) return result;
    errPipe[1] = terminalSlave;
  } else if (::pipe(errPipe) != 0) {
    return result;
  }
  const pid_t child = ::fork();
  if (child == 0) {
    ::dup2(outPipe[1], STDOUT_FILENO);
    ::dup2(errPipe[1], STDERR_FILENO);
    ::close(outPipe[0]);
    ::close(errPipe[0]);
    if (options.fileSizeLimit) {
      const rlimit limit{*options.fileSizeLimit, *options.fileSizeLimit};
      ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    if (options.asNobody && ::geteuid() == 0) {
      if (::setresgid(65534, 65534, 65534) != 0 || ::setresuid(65534, 65534, 65534) != 0) {
        ::_exit(126);
      }
    }
    for (const std::string& variable : options.environment) {
      ::putenv(const_cast<char*>(variable.c_str()));
    }
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    ::execv(program.c_str(), argv.data());
    ::_exit(127);
  }
  ::close(outPipe[1]);
  ::close(errPipe[1]);
  bool outOpen = true, errOpen = true;
  while (outOpen || errOpen) {
    pollfd fds[2] = {{outOpen ? outPipe[0] : -1, POLLIN, 0},
                     {errOpen ? errPipe[0] : -1, POLLIN, 0}};
    if (::poll(fds, 2, 30000) <= 0) break;
    if (outOpen && (fds[0].revents & (POLLIN | POLLHUP | POLLERR)))
      DrainInto(outPipe[0], result.out, outOpen);
    if (errOpen && (fds[1].revents & (POLLIN | POLLHUP | POLLERR)))
      DrainInto(errPipe[0], result.err, errOpen);
  }
  ::close(outPipe[0]);
  ::close(errPipe[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return result;
}

}  // namespace cli_testing
