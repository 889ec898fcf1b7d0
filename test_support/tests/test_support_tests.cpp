// The shared test support on its own: children, programs the unprivileged user cannot reach,
// and unanswered questions.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <deque>
#include <filesystem>
#include <string>

#ifndef _WIN32
#include "test_support/child_process.h"
#include "test_support/program_run.h"
#endif
#include "test_support/scratch_folder.h"
#include "test_support/unanswered_questions.h"

namespace {

using test_support::ScratchFolder;

// The child and program runners are built on POSIX only (forks, accounts, resource limits).
#ifndef _WIN32
TEST(ChildProcess, FileSizeLimitMakesALongerWriteFailAndTheParentUnaffected) {
  ScratchFolder folder;
  const std::string path = folder.File("big.bin");
  const auto writes = [&](std::size_t size) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) return false;
    const std::string bytes(size, 'x');
    const bool written = std::fwrite(bytes.data(), 1, size, file) == size;
    return std::fclose(file) == 0 && written;
  };
  EXPECT_FALSE(test_support::HoldsInChild(test_support::FileSizeLimitedChild(1000),
                                          [&] { return writes(100000); }));
  EXPECT_TRUE(test_support::HoldsInChild(test_support::FileSizeLimitedChild(1000),
                                         [&] { return writes(1000); }));
  EXPECT_TRUE(writes(100000));
}

// A checkout inside a folder closed to others (root's home is mode 700): the unprivileged
// user could not start the program there, so it is given a copy it can start.
TEST(ProgramRun, TheUnprivilegedUserRunsAProgramItCouldNotReach) {
  if (const auto reason = test_support::WhyRootCasesCannotRun()) GTEST_SKIP() << *reason;
  ScratchFolder closed;
  const std::string program = closed.File("true");
  std::filesystem::copy_file("/bin/true", program);
  closed.SetMode(0700);
  ASSERT_FALSE(test_support::HoldsInChild(test_support::UnprivilegedChild(), [&] {
    return std::filesystem::exists(program);
  })) << "the folder is not closed to the unprivileged user";

  const test_support::RunResult run =
      test_support::RunProgram(program, {}, test_support::AsNobody());
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_NE(test_support::ReachableProgram(program), program);
  EXPECT_EQ(test_support::ReachableProgram("/bin/true"), "/bin/true");
}

#endif  // _WIN32

TEST(UnansweredQuestions, AQuestionWithoutAScriptedAnswerFailsTheTest) {
  EXPECT_NONFATAL_FAILURE(
      {
        test_support::UnansweredQuestions unanswered;
        std::deque<int> script = {7};
        EXPECT_EQ(unanswered.Take(script, "first"), 7);
        EXPECT_EQ(unanswered.Take(script, "second"), std::nullopt);
      },
      "asked without a scripted answer:\n  second");
}

TEST(UnansweredQuestions, AnsweredQuestionsPassQuietly) {
  test_support::UnansweredQuestions unanswered;
  std::deque<std::string> script = {"yes", "no"};
  EXPECT_EQ(unanswered.Take(script, "a"), "yes");
  EXPECT_EQ(unanswered.Take(script, "b"), "no");
  EXPECT_TRUE(unanswered.All().empty());
}

}  // namespace
