#pragma once
// Runs one operation in a forked child: with a lowered file size limit (a disk that fills up
// part-way), as an unprivileged user (permission bits do not bind root), or with a capped
// address space. The child passes a text back through a pipe; the parent inspects it and the
// disk afterwards. Run by a normal user, the child stays that user, whom permission bits bind.
#include <sys/resource.h>
#include <sys/types.h>

#include <functional>
#include <optional>
#include <string>

namespace test_support {

inline constexpr uid_t kUnprivilegedUser = 65534;  // "nobody"

struct ChildOptions {
  std::optional<rlim_t> fileSizeLimit;      // RLIMIT_FSIZE, with SIGXFSZ ignored
  bool asUnprivileged = false;              // drop to kUnprivilegedUser when running as root
  std::optional<rlim_t> addressSpaceLimit;  // RLIMIT_AS
};

// The exit codes of a child whose setup failed, before the body or program ran.
enum ChildSetupFailure {
  kFileSizeLimitFailed = 90,
  kAddressLimitFailed,
  kDropFailed,
  kStillRoot,
  kThrew
};

struct ChildOutcome {
  bool exitedNormally = false;
  int exitCode = -1;   // 0: the body ran; otherwise a ChildSetupFailure
  int signal = 0;      // the signal that ended the child, if one did
  std::string report;  // what the body returned
};

// The two usual children: the unprivileged user, and a disk that fills up after `bytes`.
ChildOptions UnprivilegedChild();
ChildOptions FileSizeLimitedChild(rlim_t bytes);

// In a freshly forked child: applies `options`; returns 0, or the ChildSetupFailure to exit with.
int ApplyChildOptions(const ChildOptions& options);

ChildOutcome RunInChild(const ChildOptions& options, const std::function<std::string()>& body);

// True when `check` held in the child (and the child's setup succeeded).
bool HoldsInChild(const ChildOptions& options, const std::function<bool()>& check);

// Why a case that needs root (to hand a file to the unprivileged user, or to compare root with
// that user) cannot run here; nothing when it can. Meant for GTEST_SKIP() and QSKIP.
std::optional<std::string> WhyRootCasesCannotRun();

// Peak resident memory of this process so far, in KiB.
long PeakResidentKiB();

// Gives a file or folder to the unprivileged user (root only).
bool GiveToUnprivilegedUser(const std::string& path);

// Permission bits of a file (0 when it cannot be examined).
unsigned ModeOf(const std::string& path);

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

}  // namespace test_support
