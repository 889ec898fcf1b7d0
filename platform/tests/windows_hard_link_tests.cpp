// Windows only: a file with several names (a mod deployed by hard links) is written for every
// name, and a write that fails part-way leaves every name with the old bytes. The disk's
// failures are injected through the replaceable write call.
#include <gtest/gtest.h>
#include <windows.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/file_ops.h"
#include "platform/file_stamp.h"
#include "platform/windows_replace_calls.h"
#include "test_support/scratch_folder.h"
#include "windows_file_helpers.h"

namespace {

using platform::windows::kReplaceAttempts;
using platform::windows::ReplaceCalls;
using platform::windows::SystemReplaceCalls;
using test_support::ScratchFolder;

DWORD NamesOf(const std::string& path) {
  HANDLE file =
      CreateFileW(Wide(path).c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                  nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  BY_HANDLE_FILE_INFORMATION info{};
  const bool known = file != INVALID_HANDLE_VALUE && GetFileInformationByHandle(file, &info);
  if (file != INVALID_HANDLE_VALUE) CloseHandle(file);
  return known ? info.nNumberOfLinks : 0;
}

// Every file in the folder with its bytes, as text.
std::map<std::string, std::string> Contents(const ScratchFolder& folder) {
  std::map<std::string, std::string> contents;
  for (const auto& [name, bytes] : folder.Snapshot()) {
    contents[name] = std::string(bytes.begin(), bytes.end());
  }
  return contents;
}

// Makes "a.bin" holding `bytes` and its second name "b.bin"; false with the reason in `why`
// where this system cannot make or count the names.
bool MakeTwoNames(const ScratchFolder& folder, const std::string& bytes, std::string& why) {
  Write(folder.File("a.bin"), bytes);
  if (!CreateHardLinkW(Wide(folder.File("b.bin")).c_str(), Wide(folder.File("a.bin")).c_str(),
                       nullptr)) {
    why = "this system made no hard link (error " + std::to_string(GetLastError()) +
          "): a file system without them";
    return false;
  }
  if (NamesOf(folder.File("a.bin")) != 2) {
    why = "this system does not count a file's names (GetFileInformationByHandle)";
    return false;
  }
  return true;
}

enum class Disk {
  kWorks,
  kFullForTheCopy,            // the copy of the old bytes cannot be written
  kFullPartWay,               // the new bytes stop half-way through
  kFullPartWayAndForTheUndo,  // ... and the old bytes cannot be written back either
};

// Writes pass to the system but for the ones `disk` makes fail. A write beside the target
// (the copy of the old bytes) comes first, then the new bytes, then the undo.
ReplaceCalls WithDisk(Disk disk, int& writes) {
  ReplaceCalls calls = SystemReplaceCalls();
  const auto system = calls.writeFile;
  calls.writeFile = [=, &writes](HANDLE file, const void* bytes, DWORD size, std::uint64_t offset,
                                 DWORD& written) -> DWORD {
    ++writes;
    const bool fails = (disk == Disk::kFullForTheCopy && writes == 1) ||
                       (disk == Disk::kFullPartWay && writes == 2) ||
                       (disk == Disk::kFullPartWayAndForTheUndo && writes >= 2);
    if (!fails) return system(file, bytes, size, offset, written);
    if (size > 1) system(file, bytes, size / 2, offset, written);  // part of it reached the disk
    return ERROR_DISK_FULL;
  };
  return calls;
}

TEST(WindowsHardLinkTest, AFileWithSeveralNamesIsWrittenForEveryName) {
  const std::string kOld(300, 'o');
  const std::string kNew(100, 'n');
  const struct {
    const char* name;
    std::string before;
    std::string after;
    const char* writtenName;
    Disk disk;
    int expectedError;
    // Besides the two names: the copy of the old bytes, left when they could not be put back.
    bool copyLeft;
  } cases[] = {
      {"shorter content", kOld, kNew, "a.bin", Disk::kWorks, 0, false},
      {"longer content, through the other name", "old", kNew, "b.bin", Disk::kWorks, 0, false},
      {"empty content", "old", "", "a.bin", Disk::kWorks, 0, false},
      {"no room for the copy: nothing written", kOld, kNew, "a.bin", Disk::kFullForTheCopy, ENOSPC,
       false},
      {"disk full part-way: the old bytes put back", "old", kNew, "a.bin", Disk::kFullPartWay,
       ENOSPC, false},
      {"disk full part-way, and for the undo: the copy stays", kOld, kNew, "a.bin",
       Disk::kFullPartWayAndForTheUndo, ENOSPC, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchFolder folder;
    std::string why;
    if (!MakeTwoNames(folder, c.before, why)) GTEST_SKIP() << why;
    const std::uint64_t identity = platform::StampOf(folder.File("a.bin")).Index;
    int writes = 0;
    int error = 0;
    {
      CallsInUse calls(WithDisk(c.disk, writes));
      error =
          platform::ReplaceFileContents(folder.File(c.writtenName), c.after.data(), c.after.size());
    }
    EXPECT_EQ(error, c.expectedError) << platform::SystemMessage(error);
    EXPECT_EQ(platform::StampOf(folder.File("a.bin")).Index, identity);
    EXPECT_EQ(platform::StampOf(folder.File("b.bin")).Index, identity);
    EXPECT_EQ(NamesOf(folder.File("a.bin")), 2u);

    auto contents = Contents(folder);
    if (c.copyLeft) {
      ASSERT_EQ(contents.size(), 3u);
      std::erase_if(contents, [](const auto& entry) { return entry.first.ends_with(".tmp"); });
      ASSERT_EQ(contents.size(), 2u) << "the copy is a temporary file beside the target";
      for (const auto& [name, bytes] : Contents(folder)) {
        if (name.ends_with(".tmp")) {
          EXPECT_EQ(bytes, c.before) << "the copy holds the old bytes";
        }
      }
      EXPECT_EQ(contents.at("a.bin"), contents.at("b.bin"));
    } else {
      const std::string expected = c.expectedError == 0 ? c.after : c.before;
      EXPECT_EQ(contents,
                (std::map<std::string, std::string>{{"a.bin", expected}, {"b.bin", expected}}))
          << "a temporary file was left behind, or a name missed the write";
    }
  }
}

// Another program holding one of the names (the game playing the sound) is waited for, as for
// a file with one name.
TEST(WindowsHardLinkTest, AFileHeldByAnotherProgramIsTriedAgain) {
  for (const int releasedAfterPause : {1, 0}) {
    SCOPED_TRACE(releasedAfterPause == 0 ? "held throughout" : "let go");
    ScratchFolder folder;
    std::string why;
    if (!MakeTwoNames(folder, "old", why)) GTEST_SKIP() << why;
    auto hold = std::make_unique<ExclusiveHold>(folder.File("b.bin"));
    ASSERT_TRUE(hold->Holds());
    ReplaceCalls calls = SystemReplaceCalls();
    int pauses = 0;
    calls.pause = [&](int failed) {
      ++pauses;
      if (failed == releasedAfterPause) hold->Release();
    };
    int error = 0;
    {
      CallsInUse inUse(calls);
      error = platform::ReplaceFileContents(folder.File("a.bin"), "new", 3);
    }
    hold.reset();
    if (releasedAfterPause > 0) {
      EXPECT_EQ(error, 0) << platform::SystemMessage(error);
      EXPECT_EQ(pauses, releasedAfterPause);
      EXPECT_EQ(Contents(folder),
                (std::map<std::string, std::string>{{"a.bin", "new"}, {"b.bin", "new"}}));
    } else {
      EXPECT_EQ(platform::SystemMessage(error), SystemText(ERROR_SHARING_VIOLATION));
      EXPECT_EQ(pauses, kReplaceAttempts - 1);
      EXPECT_EQ(Contents(folder),
                (std::map<std::string, std::string>{{"a.bin", "old"}, {"b.bin", "old"}}));
    }
    EXPECT_EQ(NamesOf(folder.File("a.bin")), 2u);
  }
}

}  // namespace
