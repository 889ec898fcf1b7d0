#include "cli_support/standard_output.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <string>

#include "cli_support/parsed_args.h"
#include "cli_support/printed_text.h"
#include "platform/file_ops.h"

namespace cli_support {

void ReportBrokenPipesAsErrors() {
#ifdef SIGPIPE
  // Ignored, a write into a closed pipe returns EPIPE, which the end of the run reports.
  std::signal(SIGPIPE, SIG_IGN);
#endif
}

int FinishStandardOutput(const char* program, int status) {
  errno = 0;
  const bool flushed = std::fflush(stdout) == 0;
  if (flushed && !std::ferror(stdout)) return status;
  const int failed = status == kExitUsage ? kExitUsage : kExitFailed;
  // A write that failed earlier left only the error flag; its reason is known when the final
  // flush fails the same way.
  const int error = errno;
  // A reader that has gone (`| head`) took all it wanted: the run fails without a word, as a
  // program ended by the closed pipe does, and the user sees only what was read.
  if (error == EPIPE) return failed;
  const std::string reason =
      error != 0 ? platform::SystemMessage(error) : std::string("some output could not be written");
  cli_support::Print(stderr, "%s: standard output: %s\n", program, reason.c_str());
  std::fflush(stderr);
  return failed;
}

}  // namespace cli_support
