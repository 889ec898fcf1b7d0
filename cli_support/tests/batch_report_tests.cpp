// How a run over many files ends when an interrupt (Ctrl-C) stops it.
#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <string>

#include "cli_support/batch_report.h"
#include "cli_support/parsed_args.h"
#include "test_support/child_process.h"
#include "test_support/scratch_folder.h"
#include "test_support/whole_files.h"

namespace {

// The interrupt does not end the program: the run sees it before its next file, and its end
// says so on stderr, prints the summary so far and fails.
TEST(BatchReportTest, AnInterruptedRunEndsWithItsSummarySoFarAndFails) {
  test_support::ScratchFolder folder;
  const std::string out = folder.File("out.txt"), err = folder.File("err.txt");
  const test_support::ChildOutcome outcome = test_support::RunInChild({}, [&] {
    if (!std::freopen(out.c_str(), "w", stdout) || !std::freopen(err.c_str(), "w", stderr)) {
      return std::string("no output files");
    }
    cli_support::BatchReport report("files", false);
    const bool before = report.Interrupted();
    report.Written("a.ogg", "volume 1 \u2192 2");
    std::raise(SIGINT);
    const bool after = report.Interrupted();
    const int status = report.Finish();
    std::fflush(stdout);
    std::fflush(stderr);
    return std::to_string(before) + " " + std::to_string(after) + " " + std::to_string(status);
  });
  EXPECT_EQ(outcome.signal, 0);
  EXPECT_EQ(outcome.report, "0 1 " + std::to_string(cli_support::kExitFailed));
  EXPECT_EQ(test_support::ReadText(out),
            "a.ogg: volume 1 \u2192 2\n1 files: 1 written, 0 failed, 0 unchanged\n");
  EXPECT_EQ(test_support::ReadText(err), std::string(cli_support::kInterruptedText) + "\n");
}

}  // namespace
