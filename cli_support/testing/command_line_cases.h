#pragma once
// A table of command lines a tool must refuse, or answer with its help, and the check of each.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli_support/testing/program_run.h"

namespace cli_testing {

struct CommandLineCase {
  std::vector<std::string> args;
  int exitCode;
  // Expected in stdout; empty for a mistake, which prints nothing on stdout and a message on
  // stderr.
  std::string inOut;
};

// Runs the built program `name` once per case.
inline void ExpectCommandLineCases(const std::string& name,
                                   const std::vector<CommandLineCase>& cases) {
  for (const CommandLineCase& c : cases) {
    std::string joined;
    for (const auto& a : c.args) joined += a + " ";
    SCOPED_TRACE(joined);
    const RunResult result = RunProgram(ProgramPath(name), c.args);
    EXPECT_EQ(result.exitCode, c.exitCode) << result.err;
    if (c.inOut.empty()) {
      EXPECT_EQ(result.out, "");
      EXPECT_NE(result.err, "");
    } else {
      EXPECT_NE(result.out.find(c.inOut), std::string::npos) << result.out;
    }
  }
}

}  // namespace cli_testing
