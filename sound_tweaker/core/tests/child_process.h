#pragma once
// Runs a check in a forked child, optionally as an unprivileged user or with a small file size
// limit, because the tests run as root and a disk cannot be filled on demand.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <optional>

namespace kelbrin::testing {

inline constexpr uid_t kNobody = 65534;

struct ChildLimits {
  bool DropToNobody = false;
  std::optional<rlim_t> FileSizeLimit;
};

// True when `body` returned true in the child.
inline bool RunInChild(const ChildLimits& limits, const std::function<bool()>& body) {
  const pid_t pid = fork();
  if (pid < 0) return false;
  if (pid == 0) {
    if (limits.FileSizeLimit) {
      rlimit limit{*limits.FileSizeLimit, *limits.FileSizeLimit};
      if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(3);
    }
    if (limits.DropToNobody && geteuid() == 0) {
      if (setresgid(kNobody, kNobody, kNobody) != 0 || setresuid(kNobody, kNobody, kNobody) != 0) {
        _exit(4);
      }
    }
    _exit(body() ? 0 : 1);
  }
  int status = 0;
  if (waitpid(pid, &status, 0) != pid) return false;
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace kelbrin::testing
