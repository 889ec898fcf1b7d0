// Interrupts held back while a file is written, and noted by a run over many files.
#include <gtest/gtest.h>

#include <csignal>
#include <fstream>
#include <string>

#include "platform/interrupts.h"
#include "test_support/child_process.h"
#include "test_support/scratch_folder.h"

namespace {

using test_support::ChildOutcome;
using test_support::RunInChild;

// The interrupt arrives in the middle of the write: the write goes on to its end, and only then
// does the program end as the interrupt asked.
TEST(InterruptsTest, AnInterruptDuringAWriteIsObeyedOnceTheWriteIsOver) {
  for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
    SCOPED_TRACE(signal);
    test_support::ScratchFolder folder;
    const std::string rest = folder.File("rest-of-the-write");
    const ChildOutcome outcome = RunInChild({}, [&] {
      {
        const platform::InterruptsHeldBack heldBack;
        std::raise(signal);
        std::ofstream(rest) << "written";
      }
      return std::string("the program went on after the write");
    });
    EXPECT_EQ(outcome.signal, signal) << outcome.report;
    EXPECT_EQ(test_support::ReadBytes(rest), (test_support::Bytes{'w', 'r', 'i', 't', 't', 'e', 'n'}));
  }
}

TEST(InterruptsTest, AProgramThatNotesInterruptsGoesOnAndSeesThem) {
  const ChildOutcome outcome = RunInChild({}, [] {
    platform::NoteInterrupts();
    const bool before = platform::InterruptNoted();
    std::raise(SIGINT);
    { const platform::InterruptsHeldBack heldBack; }
    return std::to_string(before) + " " + std::to_string(platform::InterruptNoted());
  });
  EXPECT_EQ(outcome.signal, 0);
  EXPECT_EQ(outcome.report, "0 1");
}

// A program started with interrupts ignored (in the background, under nohup) is not ended by one
// after a write, nor does it note one.
TEST(InterruptsTest, AnIgnoredInterruptStaysIgnored) {
  const ChildOutcome outcome = RunInChild({}, [] {
    std::signal(SIGINT, SIG_IGN);
    { const platform::InterruptsHeldBack heldBack; std::raise(SIGINT); }
    platform::NoteInterrupts();
    std::raise(SIGINT);
    return std::string(platform::InterruptNoted() ? "noted" : "ignored");
  });
  EXPECT_EQ(outcome.signal, 0);
  EXPECT_EQ(outcome.report, "ignored");
}

}  // namespace
