/*
 * Tests WalkAhead from the reader's side: finds arrive in order and the end and Stopped are
 * reported, a throw in the walk is rethrown by Take, and destroying a running walk makes
 * KeepWalking false.
 */
#include "walk_ahead/walk_ahead.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace walk_ahead {
namespace {

// Take may hand over only part of the finds, so this loops until Take says everything has been
// handed over.
std::vector<int> TakeAll(WalkAhead<int>& walk) {
  std::vector<int> all;
  while (!walk.Take(all)) {
  }
  return all;
}

TEST(WalkAheadTest, FindsArriveInTheWalksOrderAndTheEndIsTold) {
  struct Case {
    const char* name;
    int count;
    bool stopped;
  };
  for (const Case& c : {Case{"nothing found", 0, false}, Case{"many finds", 5000, false},
                        Case{"asked to stop", 3, true}}) {
    SCOPED_TRACE(c.name);
    WalkAhead<int> walk([&c](WalkAhead<int>& ahead) {
      // int{i} makes a temporary, since Hand takes only an rvalue.
      for (int i = 0; i < c.count; ++i) ahead.Hand(int{i});
      return c.stopped;
    });
    const std::vector<int> all = TakeAll(walk);
    ASSERT_EQ(all.size(), static_cast<std::size_t>(c.count));
    for (int i = 0; i < c.count; ++i) EXPECT_EQ(all[static_cast<std::size_t>(i)], i);
    EXPECT_EQ(walk.Stopped(), c.stopped);
    // Once ended, a later Take gives nothing more and still says so, waiting or not.
    std::vector<int> more;
    EXPECT_TRUE(walk.Take(more));
    EXPECT_TRUE(walk.Take(more, false));
    EXPECT_TRUE(more.empty());
  }
}

TEST(WalkAheadTest, WhatBreaksTheWalkOffReachesTheReader) {
  WalkAhead<std::string> walk([](WalkAhead<std::string>& ahead) -> bool {
    ahead.Hand("a.ogg");
    throw std::runtime_error("no memory left");
  });
  std::vector<std::string> finds;
  try {
    // Take rethrows before it appends pending finds, so "a.ogg" may never reach finds.
    while (!walk.Take(finds)) {
    }
    FAIL() << "the walk's failure was not rethrown";
  } catch (const std::runtime_error& error) {
    EXPECT_STREQ(error.what(), "no memory left");
  }
}

// A reader that leaves early ends a walk that would otherwise never end.
TEST(WalkAheadTest, TheReaderGoingEndsTheWalk) {
  bool sawTheEnd = false;
  {
    WalkAhead<int> walk([&sawTheEnd](WalkAhead<int>& ahead) {
      // This loop never ends on its own; only the destructor at the block's end turns KeepWalking
      // false.
      for (int i = 0; ahead.KeepWalking(); ++i) ahead.Hand(int{i});
      sawTheEnd = true;
      return false;
    });
    std::vector<int> first;
    walk.Take(first);
    EXPECT_FALSE(first.empty());
  }
  // The destructor joined the walk's thread, so sawTheEnd was written before this read.
  EXPECT_TRUE(sawTheEnd);
}

}  // namespace
}  // namespace walk_ahead
