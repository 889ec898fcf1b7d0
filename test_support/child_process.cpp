/*
 * Forks a child that applies the requested limits and identity, runs a body, and sends the body's
 * returned text back through a pipe; the parent reads the pipe to its end, then reaps the child
 * and records how it ended. Setup failures and thrown exceptions end the child with the
 * ChildSetupFailure codes, so the exit code alone tells a body that ran from one that never
 * started or threw. The remaining functions are small helpers around the same unprivileged user
 * and process limits.
 */
#include "child_process.h"

#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <exception>

namespace test_support {

namespace {

// Loops because one write may take only part of the text; an error or zero-byte write stops it
// silently, so the parent may receive a shortened report.
void WriteAll(int fd, const std::string& text) {
  const char* p = text.data();
  std::size_t left = text.size();
  while (left > 0) {
    const ssize_t n = ::write(fd, p, left);
    if (n <= 0) return;
    p += n;
    left -= static_cast<std::size_t>(n);
  }
}

// Runs only in the forked child and never returns. A thrown exception's message still reaches the
// pipe before the child exits with kThrew.
[[noreturn]] void RunChildBody(const ChildOptions& options,
                               const std::function<std::string()>& body, int out) {
  // A nonzero result is already the ChildSetupFailure code, so the body never runs under a
  // half-applied setup.
  if (const int failure = ApplyChildOptions(options)) ::_exit(failure);
  try {
    WriteAll(out, body());
  } catch (const std::exception& e) {
    WriteAll(out, std::string("exception: ") + e.what());
    ::_exit(kThrew);
  }
  ::_exit(0);  // no exit handlers: the parent's test state is not ours to tear down
}

}  // namespace

ChildOptions UnprivilegedChild() {
  ChildOptions options;
  options.asUnprivileged = true;
  return options;
}

ChildOptions FileSizeLimitedChild(rlim_t bytes) {
  ChildOptions options;
  options.fileSizeLimit = bytes;
  return options;
}

int ApplyChildOptions(const ChildOptions& options) {
  if (options.fileSizeLimit) {
    // A write past the limit must fail with EFBIG, not end the process.
    std::signal(SIGXFSZ, SIG_IGN);
    // Soft and hard limits are both set, so the child cannot raise the limit back.
    const rlimit limit{*options.fileSizeLimit, *options.fileSizeLimit};
    if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) return kFileSizeLimitFailed;
  }
  if (options.addressSpaceLimit) {
    const rlimit limit{*options.addressSpaceLimit, *options.addressSpaceLimit};
    if (::setrlimit(RLIMIT_AS, &limit) != 0) return kAddressLimitFailed;
  }
  if (options.asUnprivileged && ::geteuid() == 0) {
    // Order matters: supplementary groups and the group id can only be changed while still uid 0,
    // so setresuid comes last.
    if (::setgroups(0, nullptr) != 0 ||
        ::setresgid(kUnprivilegedUser, kUnprivilegedUser, kUnprivilegedUser) != 0 ||
        ::setresuid(kUnprivilegedUser, kUnprivilegedUser, kUnprivilegedUser) != 0) {
      return kDropFailed;
    }
    // Confirms the drop really left root instead of trusting the return codes alone.
    if (::geteuid() == 0) return kStillRoot;
  }
  return 0;
}

ChildOutcome RunInChild(const ChildOptions& options, const std::function<std::string()>& body) {
  ChildOutcome outcome;
  int pipeEnds[2];
  // On pipe or fork failure the default outcome comes back: not exited normally, exit code -1.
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
  // The pipe is drained before waitpid, so a report larger than the pipe buffer cannot leave the
  // child blocked on its write while the parent waits.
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

bool HoldsInChild(const ChildOptions& options, const std::function<bool()>& check) {
  const ChildOutcome outcome =
      RunInChild(options, [&] { return std::string(check() ? "held" : "failed"); });
  // All three conditions are needed: a failed setup, a crash, a thrown exception or a false check
  // each count as not held.
  return outcome.exitedNormally && outcome.exitCode == 0 && outcome.report == "held";
}

std::optional<std::string> WhyRootCasesCannotRun() {
  if (::geteuid() == 0) return std::nullopt;
  return "needs root, to run a step as the unprivileged user (uid " +
         std::to_string(kUnprivilegedUser) +
         ") while another user owns the files; the tests run as uid " + std::to_string(::geteuid());
}

long PeakResidentKiB() {
  rusage usage{};
  ::getrusage(RUSAGE_SELF, &usage);
  // ru_maxrss, which Linux reports in KiB; a zeroed rusage gives 0 if the call fails.
  return usage.ru_maxrss;
}

bool GiveToUnprivilegedUser(const std::string& path) {
  return ::chown(path.c_str(), kUnprivilegedUser, kUnprivilegedUser) == 0;
}

unsigned ModeOf(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return 0;
  // 07777 keeps the permission, setuid, setgid and sticky bits and drops the file type bits.
  return st.st_mode & 07777;
}

}  // namespace test_support
