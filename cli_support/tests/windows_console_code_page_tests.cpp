// Windows only, with a console (scripts/test-windows.sh runs it again on a pseudo-terminal,
// where wine gives it one): a run of a tool, however it ends, leaves the console's code pages
// as the user set them, while it runs too. Skipped without a console.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "cli_support/command_table.h"

namespace {

int Succeed(const std::vector<std::string>&) { return 0; }
int Refuse(const std::vector<std::string>&) { throw cli_support::UsageError("no file given"); }

constexpr cli_support::Command kCommands[] = {{"succeed", Succeed}, {"refuse", Refuse}};

TEST(RunCommandLineOnAConsole, LeavesTheCodePagesAsFound) {
  if (GetConsoleOutputCP() == 0) GTEST_SKIP() << "no console here";
  const UINT output = GetConsoleOutputCP();
  const UINT input = GetConsoleCP();
  ASSERT_TRUE(SetConsoleOutputCP(866) && SetConsoleCP(866));
  for (std::vector<std::string> args : std::vector<std::vector<std::string>>{
           {"tool", "succeed"}, {"tool", "refuse"}, {"tool", "команда"}, {"tool", "--version"}}) {
    SCOPED_TRACE(args[1]);
    std::vector<char*> argv;
    for (std::string& arg : args) argv.push_back(arg.data());
    cli_support::RunCommandLine(static_cast<int>(argv.size()), argv.data(), "tool",
                                "Usage: tool\n", kCommands);
    EXPECT_EQ(GetConsoleOutputCP(), 866u);
    EXPECT_EQ(GetConsoleCP(), 866u);
  }
  SetConsoleOutputCP(output);
  SetConsoleCP(input);
}

}  // namespace
