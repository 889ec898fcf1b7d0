// A failed allocation in the dump's walk, the folder listing included, reaches the caller: the
// listing throws it, the dump's run ends as a failed one. It never ends the program. This
// program's own operator new makes one allocation fail, on the thread that asked for it, after
// a given number of them; each case runs in a forked child, so that a failure that would end the
// program is seen as one instead of ending the tests.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <new>
#include <string>
#include <thread>
#include <vector>

#include "TextureDump.h"
#include "model_editor/testing/ogf_builder.h"
#include "platform/folder_listing.h"
#include "test_support/child_process.h"
#include "test_support/scratch_folder.h"

namespace {

// Allocations this thread may still make before one fails; negative: none fails.
thread_local long allocationsLeft = -1;

}  // namespace

void* operator new(std::size_t size) {
  if (allocationsLeft >= 0 && allocationsLeft-- == 0) throw std::bad_alloc();
  if (void* block = std::malloc(size == 0 ? 1 : size)) return block;
  throw std::bad_alloc();
}
void operator delete(void* block) noexcept { std::free(block); }
void operator delete(void* block, std::size_t) noexcept { std::free(block); }

namespace {

constexpr long kBudgets = 24;  // more than one listing of the tree below allocates

// Folders first, models after, as a mod's meshes are.
void MakeTree(const std::string& root) {
  for (const char* folder : {"actors", "weapons", "dynamics"}) {
    std::filesystem::create_directories(root + folder);
    for (int i = 0; i < 3; ++i) {
      ogf_testing::WriteFile(
          root + folder + "/model_with_a_long_name_" + std::to_string(i) + ".ogf",
          ogf_testing::BuildModel(ogf_testing::ModelWithTextures({"t"})));
    }
  }
}

TEST(FolderListingMemory, AFailedAllocationInTheListingReachesTheCaller) {
  test_support::ScratchFolder scratch;
  MakeTree(scratch.Path());
  int failed = 0;
  for (long budget = 0; budget < kBudgets; ++budget) {
    SCOPED_TRACE("allocations before the failure: " + std::to_string(budget));
    const test_support::ChildOutcome outcome = test_support::RunInChild({}, [&] {
      std::vector<platform::ListedEntry> entries;
      allocationsLeft = budget;
      try {
        const int error = platform::ListFolder(scratch.Path() + "actors", entries);
        allocationsLeft = -1;
        return "listed " + std::to_string(entries.size()) + ", error " + std::to_string(error);
      } catch (const std::bad_alloc&) {
        allocationsLeft = -1;
        return std::string("out of memory");
      }
    });
    ASSERT_TRUE(outcome.exitedNormally) << "ended by signal " << outcome.signal;
    if (outcome.report == "out of memory") {
      ++failed;
    } else {
      EXPECT_EQ(outcome.report, "listed 3, error 0");
    }
  }
  EXPECT_GT(failed, 0);
}

// The failure is met on the walk's thread while the models found so far are read: it comes to
// the caller as the run's failure, and no list is written.
TEST(DumpWalkMemory, AFailedAllocationOnTheWalksThreadFailsTheRun) {
  test_support::ScratchFolder scratch;
  MakeTree(scratch.Path());
  const std::string list = scratch.File("TexturesDump.txt");
  int failed = 0;
  for (long budget = 0; budget < kBudgets; ++budget) {
    SCOPED_TRACE("allocations before the failure: " + std::to_string(budget));
    std::filesystem::remove(list);
    const test_support::ChildOutcome outcome = test_support::RunInChild({}, [&] {
      const std::thread::id caller = std::this_thread::get_id();
      std::atomic<bool> armed{false};
      DumpEvents events;
      // Asked on the walk's thread before each folder is listed: the countdown starts before
      // the first listing.
      events.shouldStop = [&] {
        if (std::this_thread::get_id() != caller && !armed.exchange(true)) {
          allocationsLeft = budget;
        }
        return false;
      };
      DumpOptions options;
      options.dumpDir = scratch.Path();
      options.readAhead = true;
      const DumpResult result = RunTextureDump(options, events);
      if (!armed) return std::string("the walk asked nothing");
      return !result.failure
                 ? std::string(result.written ? "written" : "not written")
                 : "failed: " + messages::Render(*result.failure, messages::Language::kRussian);
    });
    ASSERT_TRUE(outcome.exitedNormally) << "ended by signal " << outcome.signal;
    if (outcome.report == "written") continue;
    EXPECT_EQ(outcome.report, "failed: недостаточно памяти");
    EXPECT_FALSE(std::filesystem::exists(list));
    ++failed;
  }
  EXPECT_GT(failed, 0);
}

}  // namespace
