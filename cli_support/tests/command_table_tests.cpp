/*
 * RunCommandLine is driven through a fake argv built from strings, with stdout and stderr
 * captured. Echo records the arguments it receives and returns 7, so a test sees both the dispatch
 * and the status passed through unchanged; Refuse throws a UsageError to reach the error path.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli_support/command_table.h"

namespace {

using cli_support::Command;
using cli_support::RunCommandLine;
using cli_support::UsageError;

// Global so Echo can report to the test; the test that reads it clears it first.
std::vector<std::string> lastArgs;

int Echo(const std::vector<std::string>& args) {
  lastArgs = args;
  return 7;
}

int Refuse(const std::vector<std::string>&) { throw UsageError("no file given"); }

constexpr Command kCommands[] = {{"echo", Echo}, {"refuse", Refuse}};

struct Outcome {
  int status;
  std::string out, err;
};

Outcome RunTool(std::vector<std::string> args) {
  std::vector<char*> argv;
  // The pointers point into `args`, the by-value parameter, which lives until RunCommandLine
  // returns.
  for (std::string& arg : args) argv.push_back(arg.data());
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  const int status = RunCommandLine(static_cast<int>(argv.size()), argv.data(), "tool",
                                    "Usage: tool\n", kCommands);
  Outcome outcome{status, testing::internal::GetCapturedStdout(), ""};
  outcome.err = testing::internal::GetCapturedStderr();
  return outcome;
}

TEST(RunCommandLineTest, HandsTheRestToTheNamedCommand) {
  lastArgs.clear();
  const Outcome run = RunTool({"tool", "echo", "a", "--x", ""});
  EXPECT_EQ(run.status, 7);
  EXPECT_EQ(lastArgs, (std::vector<std::string>{"a", "--x", ""}));
  EXPECT_EQ(run.out + run.err, "");
}

TEST(RunCommandLineTest, AnswersHelpAndMistakes) {
  struct Case {
    std::vector<std::string> args;
    int status;
    std::string out, err;
  };
  // Status 2 is kExitUsage. With no command only the usage goes to stderr; an unknown name puts a
  // line and a blank line before it, and a command's UsageError is prefixed with the tool and
  // command and followed by a hint.
  const Case cases[] = {
      {{"tool"}, 2, "", "Usage: tool\n"},
      {{"tool", "--help"}, 0, "Usage: tool\n", ""},
      {{"tool", "-h"}, 0, "Usage: tool\n", ""},
      {{"tool", "help"}, 0, "Usage: tool\n", ""},
      {{"tool", "--version"}, 0, "tool " MODTOOLS_VERSION "\n", ""},
      {{"tool", "ech"}, 2, "", "tool: unknown command 'ech'\n\nUsage: tool\n"},
      {{"tool", "refuse", "x"}, 2, "", "tool refuse: no file given\nTry 'tool refuse --help'.\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args.size() > 1 ? c.args[1] : "(none)");
    const Outcome run = RunTool(c.args);
    EXPECT_EQ(run.status, c.status);
    EXPECT_EQ(run.out, c.out);
    EXPECT_EQ(run.err, c.err);
  }
}

}  // namespace
