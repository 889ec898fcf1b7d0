#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <functional>
#include <string>

#include "platform/file_ops.h"
#include "platform/file_stamp.h"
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

enum class RunAs { kSelf, kNobody, kSmallFileLimit };

struct ReplaceCase {
  const char* name;
  std::string fileName;
  // Prepares the folder and the target; returns the content the target must hold afterwards
  // when the replacement fails.
  std::function<void(const ScratchFolder&, const std::string& target)> prepare;
  RunAs runAs;
  int expectedError;
};

const std::string kNewContent(100, 'n');

std::vector<ReplaceCase> ReplaceCases() {
  auto existing = [](unsigned mode, bool nobodyOwns, bool folderWritable) {
    return [=](const ScratchFolder& folder, const std::string& target) {
      Write(target, std::string(300, 'o'));
      ::chmod(target.c_str(), mode);
      if (nobodyOwns) test_support::GiveToUnprivilegedUser(target);
      folder.SetMode(folderWritable ? 0777 : 0555);
    };
  };
  auto nothing = [](const ScratchFolder&, const std::string&) {};
  return {
      {"NewFile", "a.bin", nothing, RunAs::kSelf, 0},
      {"LongerFileReplacedWhole", "a.bin", existing(0640, false, true), RunAs::kSelf, 0},
      {"WritableAsNobody", "a.bin", existing(0644, true, true), RunAs::kNobody, 0},
      // A table written over one its owner may write but not read (only a file with other names
      // is opened for reading and writing first).
      {"WriteOnlyAsNobody", "a.bin", existing(0200, true, true), RunAs::kNobody, 0},
      {"ReadOnlyRefusedEvenForRoot", "a.bin", existing(0444, false, true), RunAs::kSelf, EACCES},
      {"ReadOnlyAsNobody", "a.bin", existing(0444, true, true), RunAs::kNobody, EACCES},
      {"UnwritableFolderAsNobody", "a.bin", existing(0666, true, false), RunAs::kNobody, EACCES},
      {"FileSizeLimit", "a.bin", existing(0644, false, true), RunAs::kSmallFileLimit, EFBIG},
      {"TargetIsFolder", "sub",
       [](const ScratchFolder&, const std::string& target) {
         std::filesystem::create_directory(target);
       },
       RunAs::kSelf, EISDIR},
      {"MissingFolder", "missing/a.bin", nothing, RunAs::kSelf, ENOENT},
      // The temporary name must still fit when the target's own name is at the limit.
      {"LongestFileName", std::string(255, 'x'), existing(0600, false, true), RunAs::kSelf, 0},
  };
}

TEST(ReplaceFileContentsTest, ReplacesWholeOrLeavesTheOldFileUntouched) {
  for (const ReplaceCase& c : ReplaceCases()) {
    SCOPED_TRACE(c.name);
    ScratchFolder folder;
    const std::string target = folder.File(c.fileName);
    c.prepare(folder, target);
    const bool existed = std::filesystem::exists(target);
    const std::string before =
        existed && !std::filesystem::is_directory(target) ? Read(target) : "";
    const unsigned modeBefore = test_support::ModeOf(target);
    const auto entriesBefore = folder.Entries();

    test_support::ChildOptions child;
    child.asUnprivileged = c.runAs == RunAs::kNobody;
    if (c.runAs == RunAs::kSmallFileLimit) child.fileSizeLimit = 10;
    const test_support::ChildOutcome outcome = test_support::RunInChild(child, [&] {
      return std::to_string(
          platform::ReplaceFileContents(target, kNewContent.data(), kNewContent.size()));
    });
    ASSERT_EQ(outcome.exitCode, 0) << "the child could not be set up";
    ASSERT_EQ(outcome.report, std::to_string(c.expectedError));

    if (c.expectedError == 0) {
      EXPECT_EQ(Read(target), kNewContent);
      if (existed) {
        EXPECT_EQ(test_support::ModeOf(target), modeBefore);
      }
    } else if (existed && !std::filesystem::is_directory(target)) {
      EXPECT_EQ(Read(target), before);
      EXPECT_EQ(test_support::ModeOf(target), modeBefore);
    }
    auto entriesAfter = folder.Entries();
    if (!existed && c.expectedError == 0) {
      EXPECT_EQ(entriesAfter, std::vector<std::string>{c.fileName});
    } else {
      EXPECT_EQ(entriesAfter, entriesBefore) << "a temporary file was left behind";
    }
  }
}

TEST(ReplaceFileContentsTest, ReplacesTheFileALinkNamesAndKeepsTheLink) {
  ScratchFolder folder;
  const std::string real = folder.File("real.bin");
  const std::string link = folder.File("link.bin");
  Write(real, "old");
  std::filesystem::create_symlink("real.bin", link);

  ASSERT_EQ(platform::ReplaceFileContents(link, "new", 3), 0);
  EXPECT_TRUE(std::filesystem::is_symlink(link));
  EXPECT_EQ(Read(real), "new");
  EXPECT_EQ(folder.Entries(), (std::vector<std::string>{"link.bin", "real.bin"}));
}

TEST(ReplaceFileContentsTest, EmptyContentGivesAnEmptyFile) {
  ScratchFolder folder;
  const std::string target = folder.File("a.bin");
  Write(target, "something");
  ASSERT_EQ(platform::ReplaceFileContents(target, nullptr, 0), 0);
  EXPECT_EQ(std::filesystem::file_size(target), 0u);
}

std::uint64_t InodeOf(const std::string& path) { return platform::StampOf(path).Index; }

// A file with several names (a mod deployed by hard links): every name sees a write through
// any of them, or, when the write fails, every name keeps the old bytes and nothing is left
// beside them.
TEST(ReplaceFileContentsTest, AFileWithSeveralNamesIsWrittenForEveryName) {
  struct Case {
    const char* name;
    std::string before;
    std::string after;
    RunAs runAs;
    bool folderWritable;
    bool throughSymlink;
    int expectedError;
  };
  const Case cases[] = {
      {"ShorterContent", std::string(300, 'o'), kNewContent, RunAs::kSelf, true, false, 0},
      {"LongerContent", "old", kNewContent, RunAs::kSelf, true, false, 0},
      {"EmptyContent", "old", "", RunAs::kSelf, true, false, 0},
      {"ThroughASymbolicLink", "old", kNewContent, RunAs::kSelf, true, true, 0},
      // The new bytes outgrow the disk part-way through the in-place write: the old ones
      // are put back.
      {"DiskFullPartWay", "old", kNewContent, RunAs::kSmallFileLimit, true, false, EFBIG},
      // No room for the copy of the old bytes: nothing is written at all.
      {"NoRoomForTheCopy", std::string(300, 'o'), "new", RunAs::kSmallFileLimit, true, false,
       EFBIG},
      {"UnwritableFolderAsNobody", "old", kNewContent, RunAs::kNobody, false, false, EACCES},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchFolder folder;
    std::filesystem::create_directory(folder.File("deployed"));
    const std::string first = folder.File("a.bin");
    const std::string second = folder.File("deployed/b.bin");
    Write(first, c.before);
    ::chmod(first.c_str(), 0640);
    test_support::GiveToUnprivilegedUser(first);
    std::filesystem::create_hard_link(first, second);
    std::string written = first;
    if (c.throughSymlink) {
      written = folder.File("link.bin");
      std::filesystem::create_symlink("a.bin", written);
    }
    folder.SetMode(c.folderWritable ? 0777 : 0555);
    const ino_t inode = InodeOf(first);
    const auto entriesBefore = folder.Entries();

    test_support::ChildOptions child;
    child.asUnprivileged = c.runAs == RunAs::kNobody;
    if (c.runAs == RunAs::kSmallFileLimit) child.fileSizeLimit = 10;
    const test_support::ChildOutcome outcome = test_support::RunInChild(child, [&] {
      return std::to_string(platform::ReplaceFileContents(written, c.after.data(), c.after.size()));
    });
    folder.SetMode(0777);
    ASSERT_EQ(outcome.exitCode, 0) << "the child could not be set up";
    EXPECT_EQ(outcome.report, std::to_string(c.expectedError));

    const std::string expected = c.expectedError == 0 ? c.after : c.before;
    EXPECT_EQ(Read(first), expected);
    EXPECT_EQ(Read(second), expected);
    EXPECT_EQ(InodeOf(first), inode);
    EXPECT_EQ(InodeOf(second), inode);
    EXPECT_EQ(std::filesystem::hard_link_count(first), 2u);
    EXPECT_EQ(test_support::ModeOf(first), 0640u);
    EXPECT_EQ(folder.Entries(), entriesBefore) << "a temporary file was left behind";
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.File("deployed")),
                            std::filesystem::directory_iterator()),
              1);
  }
}

struct RenameCase {
  const char* name;
  bool fromExists;
  bool toExists;
  bool fromIsFolder;
  int expectedError;
};

TEST(RenameNoReplaceTest, MovesOnlyOntoAFreeName) {
  const RenameCase cases[] = {
      {"FreeName", true, false, false, 0},
      {"TakenName", true, true, false, EEXIST},
      {"MissingSource", false, false, false, ENOENT},
      {"MissingSourceTakenName", false, true, false, ENOENT},
      {"Folder", true, false, true, 0},
  };
  for (const RenameCase& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchFolder folder;
    const std::string from = folder.File("from");
    const std::string to = folder.File("to");
    if (c.fromExists) {
      if (c.fromIsFolder) {
        std::filesystem::create_directory(from);
      } else {
        Write(from, "from-content");
      }
    }
    if (c.toExists) Write(to, "to-content");

    EXPECT_EQ(platform::RenameNoReplace(from, to), c.expectedError);

    if (c.expectedError == 0) {
      EXPECT_FALSE(std::filesystem::exists(from));
      if (c.fromIsFolder) {
        EXPECT_TRUE(std::filesystem::is_directory(to));
      } else {
        EXPECT_EQ(Read(to), "from-content");
      }
    } else {
      if (c.fromExists) {
        EXPECT_EQ(Read(from), "from-content");
      }
      if (c.toExists) {
        EXPECT_EQ(Read(to), "to-content");
      }
      EXPECT_EQ(std::filesystem::exists(to), c.toExists);
    }
  }
}

bool IsTrimmed(char c) {
  const auto u = static_cast<unsigned char>(c);
  return u == ' ' || u == '.' || u < 0x20 || u == 0x7F;
}

TEST(SystemMessageTest, GivesTheSystemTextWithoutTrailingBlanksOrFullStops) {
  for (int error : {ENOENT, EACCES, EFBIG, EISDIR, ENOSPC, EEXIST, 0, 123456}) {
    SCOPED_TRACE(error);
    const std::string full = std::strerror(error);
    const std::string text = platform::SystemMessage(error);
    ASSERT_FALSE(text.empty());
    EXPECT_FALSE(IsTrimmed(text.back()));
    ASSERT_EQ(full.compare(0, text.size(), text), 0) << full;
    for (std::size_t i = text.size(); i < full.size(); ++i) EXPECT_TRUE(IsTrimmed(full[i]));
  }
  EXPECT_EQ(platform::SystemMessage(ENOENT), "No such file or directory");
}

}  // namespace
