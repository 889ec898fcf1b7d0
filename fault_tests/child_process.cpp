/*
 * Forks a child that applies the requested resource limits, optionally drops root, runs the body
 * and writes its returned text into a pipe. The parent reads that pipe to end of file, then reaps
 * the child and records whether it exited or was signalled. Setup failures end the child with
 * their own exit codes from 90 upward, so they are told apart from the body's 0.
 */
#include "child_process.h"

#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <exception>

namespace fault {

namespace {

// The codes run 90 to 94. kThrew follows the exception text written to the pipe.
enum SetupFailure { kFileSizeLimit = 90, kAddressLimit, kDropUser, kStillRoot, kThrew };

void WriteAll(int fd, const std::string& text) {
  const char* p = text.data();
  std::size_t left = text.size();
  while (left > 0) {
    const ssize_t n = ::write(fd, p, left);
    // A failed write gives up quietly, so the parent just sees a shorter report.
    if (n <= 0) return;
    p += n;
    left -= static_cast<std::size_t>(n);
  }
}

[[noreturn]] void RunChildBody(const ChildOptions& options,
                               const std::function<std::string()>& body, int out) {
  if (options.fileSizeLimit) {
    // A write past the limit must fail with EFBIG, not end the process.
    std::signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{*options.fileSizeLimit, *options.fileSizeLimit};
    if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) ::_exit(kFileSizeLimit);
  }
  if (options.addressSpaceLimit) {
    const rlimit limit{*options.addressSpaceLimit, *options.addressSpaceLimit};
    if (::setrlimit(RLIMIT_AS, &limit) != 0) ::_exit(kAddressLimit);
  }
  if (options.asNobody && ::geteuid() == 0) {
    // Groups and gid are dropped first, because once the uid is no longer root the process may no
    // longer change them.
    if (::setgroups(0, nullptr) != 0 || ::setresgid(kNobody, kNobody, kNobody) != 0 ||
        ::setresuid(kNobody, kNobody, kNobody) != 0) {
      ::_exit(kDropUser);
    }
    if (::geteuid() == 0) ::_exit(kStillRoot);
  }
  try {
    WriteAll(out, body());
  } catch (const std::exception& e) {
    WriteAll(out, std::string("exception: ") + e.what());
    ::_exit(kThrew);
  }
  ::_exit(0);  // no exit handlers: the parent's test state is not ours to tear down
}

}  // namespace

ChildOutcome RunInChild(const ChildOptions& options, const std::function<std::string()>& body) {
  ChildOutcome outcome;
  int pipeEnds[2];
  // On pipe or fork failure the outcome stays at its defaults: not exited normally, exit code -1.
  if (::pipe(pipeEnds) != 0) return outcome;
  const pid_t pid = ::fork();
  if (pid < 0) {
    ::close(pipeEnds[0]);
    ::close(pipeEnds[1]);
    return outcome;
  }
  if (pid == 0) {
    ::close(pipeEnds[0]);
    RunChildBody(options, body, pipeEnds[1]);
  }
  ::close(pipeEnds[1]);
  char buffer[4096];
  for (;;) {
    const ssize_t n = ::read(pipeEnds[0], buffer, sizeof buffer);
    if (n > 0) {
      outcome.report.append(buffer, static_cast<std::size_t>(n));
    } else if (n == 0 || errno != EINTR) {
      break;
    }
  }
  ::close(pipeEnds[0]);
  int status = 0;
  // Reaping after the pipe is drained keeps a child with a large report from blocking on a full
  // pipe.
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  if (WIFEXITED(status)) {
    outcome.exitedNormally = true;
    outcome.exitCode = WEXITSTATUS(status);
  } else if (WIFSIGNALED(status)) {
    outcome.signal = WTERMSIG(status);
  }
  return outcome;
}

long PeakResidentKiB() {
  rusage usage{};
  ::getrusage(RUSAGE_SELF, &usage);
  // On Linux ru_maxrss is reported in kilobytes.
  return usage.ru_maxrss;
}

}  // namespace fault
