#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <optional>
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

// Who owns the target before the write.
enum class Owner { kRoot, kNobody, kNobodyInRootsGroup };

// The system's temporary folder of this process and its children made `folder` while one lives:
// where a write in place keeps the old bytes of a file whose folder allows no new file.
class TemporaryFolderSetTo {
 public:
  explicit TemporaryFolderSetTo(const std::string& folder) {
    if (const char* old = std::getenv("TMPDIR")) old_ = old;
    ::setenv("TMPDIR", folder.c_str(), 1);
  }
  ~TemporaryFolderSetTo() {
    if (old_) {
      ::setenv("TMPDIR", old_->c_str(), 1);
    } else {
      ::unsetenv("TMPDIR");
    }
  }

 private:
  std::optional<std::string> old_;
};

struct ReplaceCase {
  const char* name;
  std::string fileName;
  // Prepares the folder and the target.
  std::function<void(const ScratchFolder&, const std::string& target)> prepare;
  RunAs runAs;
  int expectedError;
  bool temporaryFolderWritable = true;
};

const std::string kNewContent(100, 'n');

struct stat StatOf(const std::string& path) {
  struct stat st {};
  ::stat(path.c_str(), &st);
  return st;
}

std::vector<ReplaceCase> ReplaceCases() {
  auto existing = [](unsigned mode, Owner owner, bool folderWritable) {
    return [=](const ScratchFolder& folder, const std::string& target) {
      Write(target, std::string(300, 'o'));
      ::chmod(target.c_str(), mode);
      if (owner == Owner::kNobody) test_support::GiveToUnprivilegedUser(target);
      if (owner == Owner::kNobodyInRootsGroup) ::chown(target.c_str(), test_support::kUnprivilegedUser, 0);
      folder.SetMode(folderWritable ? 0777 : 0555);
    };
  };
  auto nothing = [](const ScratchFolder&, const std::string&) {};
  const Owner root = Owner::kRoot, nobody = Owner::kNobody;
  return {
      {"NewFile", "a.bin", nothing, RunAs::kSelf, 0},
      {"LongerFileReplacedWhole", "a.bin", existing(0640, root, true), RunAs::kSelf, 0},
      {"WritableAsNobody", "a.bin", existing(0644, nobody, true), RunAs::kNobody, 0},
      // A table written over one its owner may write but not read (only a file with other names
      // is opened for reading and writing first).
      {"WriteOnlyAsNobody", "a.bin", existing(0200, nobody, true), RunAs::kNobody, 0},
      // Owner and group a replacement made by this user could not have: kept by a write in place.
      {"AnotherOwnersFileAsNobody", "a.bin", existing(0666, root, true), RunAs::kNobody, 0},
      {"GroupNotNobodysAsNobody", "a.bin", existing(0664, Owner::kNobodyInRootsGroup, true),
       RunAs::kNobody, 0},
      {"ReadOnlyRefusedEvenForRoot", "a.bin", existing(0444, root, true), RunAs::kSelf, EACCES},
      {"ReadOnlyAsNobody", "a.bin", existing(0444, nobody, true), RunAs::kNobody, EACCES},
      // A read-only deployed folder: written in place, the old bytes kept in the temporary folder.
      {"UnwritableFolderAsNobody", "a.bin", existing(0666, nobody, false), RunAs::kNobody, 0},
      {"UnwritableFolderAndTemporaryFolderAsNobody", "a.bin", existing(0666, nobody, false),
       RunAs::kNobody, EACCES, false},
      {"FileSizeLimit", "a.bin", existing(0644, root, true), RunAs::kSmallFileLimit, EFBIG},
      {"TargetIsFolder", "sub",
       [](const ScratchFolder&, const std::string& target) {
         std::filesystem::create_directory(target);
       },
       RunAs::kSelf, EISDIR},
      {"MissingFolder", "missing/a.bin", nothing, RunAs::kSelf, ENOENT},
      // The temporary name must still fit when the target's own name is at the limit.
      {"LongestFileName", std::string(255, 'x'), existing(0600, root, true), RunAs::kSelf, 0},
  };
}

test_support::ChildOptions ChildFor(RunAs runAs) {
  test_support::ChildOptions child;
  child.asUnprivileged = runAs == RunAs::kNobody;
  if (runAs == RunAs::kSmallFileLimit) child.fileSizeLimit = 10;
  return child;
}

// The write, and before it the check a dry run makes: the check predicts every failure but a
// disk that fills up, and changes nothing.
TEST(ReplaceFileContentsTest, ReplacesWholeOrLeavesTheOldFileUntouched) {
  for (const ReplaceCase& c : ReplaceCases()) {
    SCOPED_TRACE(c.name);
    ScratchFolder folder, temporaryFolder;
    temporaryFolder.SetMode(c.temporaryFolderWritable ? 0777 : 0555);
    const TemporaryFolderSetTo temporary(temporaryFolder.Path());
    const std::string target = folder.File(c.fileName);
    c.prepare(folder, target);
    const bool existed = std::filesystem::exists(target);
    const std::string before =
        existed && !std::filesystem::is_directory(target) ? Read(target) : "";
    const struct stat statBefore = StatOf(target);
    const auto entriesBefore = folder.Entries();
    const auto run = [&](const std::function<int()>& call) {
      const test_support::ChildOutcome outcome = test_support::RunInChild(
          ChildFor(c.runAs), [&] { return std::to_string(call()); });
      EXPECT_EQ(outcome.exitCode, 0) << "the child could not be set up";
      return outcome.report;
    };

    const int predicted = c.runAs == RunAs::kSmallFileLimit ? 0 : c.expectedError;
    EXPECT_EQ(run([&] { return platform::CheckReplaceFileContents(target); }),
              std::to_string(predicted));
    EXPECT_EQ(folder.Entries(), entriesBefore) << "the check left something behind";
    if (existed && !std::filesystem::is_directory(target)) {
      EXPECT_EQ(Read(target), before) << "the check changed the file";
    }

    ASSERT_EQ(run([&] {
                return platform::ReplaceFileContents(target, kNewContent.data(),
                                                     kNewContent.size());
              }),
              std::to_string(c.expectedError));
    if (c.expectedError == 0) {
      EXPECT_EQ(Read(target), kNewContent);
    } else if (existed && !std::filesystem::is_directory(target)) {
      EXPECT_EQ(Read(target), before);
    }
    if (existed) {
      const struct stat statAfter = StatOf(target);
      EXPECT_EQ(statAfter.st_mode, statBefore.st_mode);
      EXPECT_EQ(statAfter.st_uid, statBefore.st_uid);
      EXPECT_EQ(statAfter.st_gid, statBefore.st_gid);
    }
    folder.SetMode(0777);
    auto entriesAfter = folder.Entries();
    if (!existed && c.expectedError == 0) {
      EXPECT_EQ(entriesAfter, std::vector<std::string>{c.fileName});
    } else {
      EXPECT_EQ(entriesAfter, entriesBefore) << "a temporary file was left behind";
    }
    EXPECT_EQ(temporaryFolder.Entries(), std::vector<std::string>{})
        << "a copy of the old bytes was left in the temporary folder";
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
    bool temporaryFolderWritable = true;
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
      // The old bytes are kept in the temporary folder instead.
      {"UnwritableFolderAsNobody", "old", kNewContent, RunAs::kNobody, false, false, 0},
      {"UnwritableFolderAndTemporaryFolderAsNobody", "old", kNewContent, RunAs::kNobody, false,
       false, EACCES, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchFolder folder, temporaryFolder;
    temporaryFolder.SetMode(c.temporaryFolderWritable ? 0777 : 0555);
    const TemporaryFolderSetTo temporary(temporaryFolder.Path());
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
    EXPECT_EQ(temporaryFolder.Entries(), std::vector<std::string>{});
  }
}

// A write in place killed part-way (SIGKILL, a power cut) leaves the file's old bytes under a
// name fixed for it: the next write puts them back and writes nothing else, saying so; the check
// of a dry run reports them and changes nothing.
TEST(ReplaceFileContentsTest, OldBytesLeftByAnInterruptedWriteArePutBackFirst) {
  ScratchFolder folder;
  const std::string target = folder.File("a.bin");
  const std::string torn = "newnewnewnew-old";
  Write(target, torn);
  Write(folder.File("a.bin.old-bytes.tmp"), "old-old-old-old-old");

  EXPECT_EQ(platform::CheckReplaceFileContents(target), platform::kOldBytesLeftByInterruptedWrite);
  EXPECT_EQ(Read(target), torn);
  EXPECT_EQ(folder.Entries(), (std::vector<std::string>{"a.bin", "a.bin.old-bytes.tmp"}));

  EXPECT_EQ(platform::ReplaceFileContents(target, "new", 3), platform::kOldBytesPutBack);
  EXPECT_EQ(Read(target), "old-old-old-old-old");
  EXPECT_EQ(folder.Entries(), std::vector<std::string>{"a.bin"});
  EXPECT_NE(platform::SystemMessage(platform::kOldBytesPutBack).find("put back"), std::string::npos);

  EXPECT_EQ(platform::ReplaceFileContents(target, "new", 3), 0);
  EXPECT_EQ(Read(target), "new");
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
