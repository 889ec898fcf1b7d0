#pragma once
// Runs one operation in a forked child: with a lowered file size limit (a disk that fills up
// part-way), as an unprivileged user (the tests run as root), or with a capped address space.
// The child passes a text back through a pipe; the parent inspects it and the disk afterwards.
#include <sys/resource.h>
#include <sys/types.h>

#include <functional>
#include <optional>
#include <string>

namespace fault {

inline constexpr uid_t kNobody = 65534;

struct ChildOptions {
  std::optional<rlim_t> fileSizeLimit;      // RLIMIT_FSIZE, with SIGXFSZ ignored
  bool asNobody = false;                    // drop to uid/gid 65534 when running as root
  std::optional<rlim_t> addressSpaceLimit;  // RLIMIT_AS
};

struct ChildOutcome {
  bool exitedNormally = false;
  int exitCode = -1;   // 0: the body ran; otherwise the setup step that failed (see .cpp)
  int signal = 0;      // the signal that ended the child, if one did
  std::string report;  // what the body returned
};

ChildOutcome RunInChild(const ChildOptions& options, const std::function<std::string()>& body);

// Peak resident memory of this process so far, in KiB.
long PeakResidentKiB();

// Whether this build runs under AddressSanitizer (which cannot live with an RLIMIT_AS cap).
constexpr bool kAddressSanitizer =
#if defined(__SANITIZE_ADDRESS__)
    true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
    true;
#else
    false;
#endif
#else
    false;
#endif

}  // namespace fault
