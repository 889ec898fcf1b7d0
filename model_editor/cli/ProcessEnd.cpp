#include "ProcessEnd.h"

#include <cstdio>
#include <cstdlib>

#include "cli_support/standard_output.h"

void EndProcessNow(int status) {
  // The exit below skips the runtime's own flush, so the check of stdout is made here.
  const int finalStatus = cli_support::FinishStandardOutput("tavrin-cli", status);
  std::fflush(nullptr);
  std::_Exit(finalStatus);
}
