#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/file_ops.h"
#include "platform/file_stamp.h"
#include "test_support/scratch_folder.h"

namespace {

using test_support::ScratchFolder;

void Write(const std::string& path, const std::string& text) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

// Every kind of change another program makes is seen, even one that keeps the size and the
// modification time; an untouched file keeps its stamp.
TEST(FileStampTest, TellsAChangedReplacedOrDeletedFileFromAnUntouchedOne) {
  struct Case {
    const char* name;
    void (*change)(const std::string& path);
    bool seen;
  };
  const Case cases[] = {
      {"untouched", [](const std::string&) {}, false},
      {"read again", [](const std::string& path) { std::ifstream in(path); }, false},
      {"grown in place", [](const std::string& path) { Write(path, "0123456789 and more"); }, true},
      {"rewritten in place, same size", [](const std::string& path) { Write(path, "9876543210"); },
       true},
      {"replaced by a rename, same size and time",
       [](const std::string& path) {
         const auto time = std::filesystem::last_write_time(path);
         ASSERT_EQ(platform::ReplaceFileContents(path, "abcdefghij", 10), 0);
         std::filesystem::last_write_time(path, time);
       },
       true},
      {"deleted", [](const std::string& path) { std::filesystem::remove(path); }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchFolder folder;
    const std::string path = folder.File("a.ogg");
    Write(path, "0123456789");
    // A time well in the past, so that any write is a later one whatever the clock's steps.
    std::filesystem::last_write_time(
        path, std::filesystem::last_write_time(path) - std::chrono::hours(24));
    const platform::FileStamp before = platform::StampOf(path);
    ASSERT_TRUE(before.Exists);
    EXPECT_EQ(before.Size, 10u);

    c.change(path);

    EXPECT_EQ(platform::StampOf(path) != before, c.seen);
  }
  ScratchFolder folder;
  EXPECT_FALSE(platform::StampOf(folder.File("missing.ogg")).Exists);
}

}  // namespace
