#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/file_copy.h"
#include "test_support/child_process.h"
#include "test_support/scratch_folder.h"

namespace {

using test_support::ScratchFolder;

void Write(const std::string& path, const std::string& text) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

std::string Read(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// A backup copy is a file of its own with the original's bytes, permissions (whatever the umask)
// and modification time; a name that is taken (a file, or a link even to nothing) is left alone,
// and a copy that fails leaves nothing.
TEST(CopyToNewFileTest, CopiesOntoAFreeNameOnlyAndLeavesNothingWhenItFails) {
  enum class Taken { kNo, kFile, kBrokenLink };
  struct Case {
    const char* name;
    Taken taken;
    test_support::ChildOptions child;
    bool folderWritable;
    int expectedError;
  };
  const Case cases[] = {
      {"free name", Taken::kNo, {}, true, 0},
      {"name taken by a file", Taken::kFile, {}, true, EEXIST},
      {"name taken by a broken link", Taken::kBrokenLink, {}, true, EEXIST},
      {"disk full part-way", Taken::kNo, test_support::FileSizeLimitedChild(1000), true, EFBIG},
      {"folder without write permission", Taken::kNo, test_support::UnprivilegedChild(), false,
       EACCES},
  };
  const std::string original(5000, 'o');
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchFolder folder;
    const std::string from = folder.File("a.ogg");
    const std::string to = folder.File("a.ogg.bak");
    Write(from, original);
    std::filesystem::permissions(from, std::filesystem::perms(0666));
    const auto written = std::filesystem::last_write_time(from) - std::chrono::hours(1000);
    std::filesystem::last_write_time(from, written);
    if (c.taken == Taken::kFile) Write(to, "older backup");
    if (c.taken == Taken::kBrokenLink) std::filesystem::create_symlink("nowhere", to);
    folder.SetMode(c.folderWritable ? 0777 : 0555);
    const auto before = folder.Snapshot();

    const test_support::ChildOutcome outcome = test_support::RunInChild(c.child, [&] {
      ::umask(022);
      return std::to_string(platform::CopyToNewFile(from, to));
    });
    folder.SetMode(0777);

    ASSERT_EQ(outcome.exitCode, 0) << "the child could not be set up";
    EXPECT_EQ(outcome.report, std::to_string(c.expectedError));
    if (c.expectedError == 0) {
      EXPECT_EQ(Read(to), original);
      EXPECT_EQ(test_support::ModeOf(to), 0666u);
      EXPECT_EQ(std::filesystem::last_write_time(to), written);
      EXPECT_FALSE(std::filesystem::equivalent(from, to));
    } else {
      EXPECT_EQ(folder.Snapshot(), before);
      EXPECT_EQ(std::filesystem::is_symlink(to), c.taken == Taken::kBrokenLink);
    }
  }
  ScratchFolder folder;
  EXPECT_EQ(platform::CopyToNewFile(folder.File("missing.ogg"), folder.File("missing.ogg.bak")),
            ENOENT);
  EXPECT_TRUE(folder.Entries().empty());
}

// What may stand as an earlier copy: a file of its own only, never a folder or a link (which
// could lead to the very file the copy keeps). A dry run's copy leaves nothing, and fails where
// the copy would.
TEST(CopyToNewFileTest, EarlierCopiesAreFilesOfTheirOwnAndTriedCopiesLeaveNothing) {
  ScratchFolder folder;
  const std::string original = folder.File("a.ogg");
  Write(original, "sound");
  Write(folder.File("file.bak"), "older");
  std::filesystem::create_directory(folder.File("folder.bak"));
  std::filesystem::create_symlink("nowhere", folder.File("broken.bak"));
  std::filesystem::create_symlink(original, folder.File("link.bak"));
  const struct {
    const char* name;
    int expected;
  } cases[] = {
      {"file.bak", 0},      {"folder.bak", EISDIR},  {"broken.bak", EEXIST},
      {"link.bak", EEXIST}, {"missing.bak", ENOENT},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(platform::EarlierCopyAt(folder.File(c.name)), c.expected) << c.name;
  }

  auto before = folder.Entries();
  std::sort(before.begin(), before.end());
  EXPECT_EQ(platform::TryCopyToNewFile(original, folder.File("new.bak")), 0);
  EXPECT_EQ(platform::TryCopyToNewFile(original, folder.File("folder.bak")), EEXIST);
  EXPECT_EQ(platform::TryCopyToNewFile(original, folder.File(std::string(256, 'n'))), ENAMETOOLONG);
  auto after = folder.Entries();
  std::sort(after.begin(), after.end());
  EXPECT_EQ(after, before);
}

}  // namespace
