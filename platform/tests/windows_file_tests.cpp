// Windows only: names outside the code page, temporary files, attributes, files held open by
// others, and the system's own texts.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/file_ops.h"
#include "platform/file_reader.h"
#include "platform/folder_listing.h"
#include "platform/paths.h"
#include "platform/windows_path.h"
#include "test_support/scratch_folder.h"
#include "windows_file_helpers.h"

namespace {

using test_support::ScratchFolder;

constexpr std::uint64_t kLimit = 0x7FFFFFFF;
// Cyrillic and a character outside every single-byte code page.
const std::string kName = "Звук \xE2\x9C\x93.ogg";

TEST(WindowsFileTest, NamesOutsideTheCodePageAreWrittenReadAndRenamed) {
  ScratchFolder folder;
  const std::string target = folder.File(kName);
  ASSERT_EQ(platform::ReplaceFileContents(target, "first", 5), 0);
  ASSERT_EQ(platform::ReplaceFileContents(target, "second", 6), 0);
  EXPECT_EQ(Read(target), "second");
  EXPECT_EQ(folder.Entries(), std::vector<std::string>{kName});

  std::vector<std::uint8_t> bytes;
  ASSERT_EQ(platform::ReadWholeFile(target, kLimit, bytes), 0);
  EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "second");
  platform::Folder opened;
  ASSERT_EQ(opened.Open(folder.Path()), 0);
  platform::FileReader reader;
  EXPECT_EQ(reader.OpenIn(opened, kName, kLimit, platform::Access::kReadWrite), 0);
  EXPECT_EQ(reader.Size(), 6u);
  reader.Close();
  EXPECT_EQ(platform::CheckReadWriteAccess(target), 0);

  const std::string renamed = folder.File("Копия " + kName);
  EXPECT_EQ(platform::RenameNoReplace(target, renamed), 0);
  Write(target, "taken");
  EXPECT_EQ(platform::RenameNoReplace(renamed, target), EEXIST);
  EXPECT_EQ(Read(target), "taken");
  EXPECT_EQ(Read(renamed), "second");
}

// A crash may leave a temporary file of an earlier save beside the target; neither it nor a
// file under the old fixed temporary name may stand in the way of the next save.
TEST(WindowsFileTest, LeftoverTemporaryFilesDoNotBlockASave) {
  ScratchFolder folder;
  const std::string target = folder.File(kName);
  Write(target, "old");
  ASSERT_EQ(platform::ReplaceFileContents(target, "one", 3), 0);
  Write(target + ".tmp~", "left by a crash");
  for (int save = 0; save < 3; ++save) {
    const std::string content = "save " + std::to_string(save);
    ASSERT_EQ(platform::ReplaceFileContents(target, content.data(), content.size()), 0);
    EXPECT_EQ(Read(target), content);
  }
  EXPECT_EQ(folder.Entries(), (std::vector<std::string>{kName, kName + ".tmp~"}));
}

TEST(WindowsFileTest, ReplacementKeepsTheAttributesOfTheFile) {
  ScratchFolder folder;
  const std::string target = folder.File("kept.bin");
  Write(target, "old");
  ASSERT_TRUE(
      SetFileAttributesW(Wide(target).c_str(), FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_ARCHIVE));
  ASSERT_EQ(platform::ReplaceFileContents(target, "new", 3), 0);
  EXPECT_EQ(Read(target), "new");
  EXPECT_TRUE(AttributesOf(target) & FILE_ATTRIBUTE_HIDDEN);
  EXPECT_EQ(folder.Entries(), std::vector<std::string>{"kept.bin"});
}

// A read-only file and a file another program holds are refused before anything is written,
// each with its own message, and the file stays as it was.
TEST(WindowsFileTest, ReadOnlyAndHeldFilesAreRefusedClearly) {
  ScratchFolder folder;
  const std::string readOnly = folder.File("read-only.bin");
  const std::string held = folder.File("held.bin");
  Write(readOnly, "old");
  Write(held, "old");
  ASSERT_TRUE(SetFileAttributesW(Wide(readOnly).c_str(), FILE_ATTRIBUTE_READONLY));
  ExclusiveHold hold(held);
  ASSERT_TRUE(hold.Holds());

  const int readOnlyError = platform::ReplaceFileContents(readOnly, "new", 3);
  const int heldError = platform::ReplaceFileContents(held, "new", 3);
  EXPECT_NE(readOnlyError, 0);
  EXPECT_NE(heldError, 0);
  EXPECT_NE(readOnlyError, EACCES) << "a read-only file is more than 'access denied'";
  EXPECT_NE(readOnlyError, heldError);
  EXPECT_EQ(platform::SystemMessage(heldError), SystemText(ERROR_SHARING_VIOLATION));
  EXPECT_NE(platform::SystemMessage(readOnlyError).find("read-only"), std::string::npos)
      << platform::SystemMessage(readOnlyError);
  // Opening for writing reports the same.
  EXPECT_EQ(platform::CheckReadWriteAccess(readOnly), readOnlyError);
  EXPECT_EQ(platform::CheckReadWriteAccess(held), heldError);
  platform::FileReader reader;
  EXPECT_EQ(reader.Open(readOnly, kLimit, platform::Access::kReadWrite), readOnlyError);
  EXPECT_EQ(reader.Open(readOnly, kLimit, platform::Access::kRead), 0);

  EXPECT_EQ(Read(readOnly), "old");
  EXPECT_EQ(Read(held), "old");
  EXPECT_EQ(folder.Entries(), (std::vector<std::string>{"held.bin", "read-only.bin"}));
  SetFileAttributesW(Wide(readOnly).c_str(), FILE_ATTRIBUTE_NORMAL);
}

// The programs keep a file open read-write while its record is edited; that must not stop
// the save that replaces it.
TEST(WindowsFileTest, FileOpenInAReaderCanBeReplaced) {
  ScratchFolder folder;
  const std::string target = folder.File(kName);
  Write(target, "old");
  platform::FileReader reader;
  ASSERT_EQ(reader.Open(target, kLimit, platform::Access::kReadWrite), 0);
  EXPECT_EQ(platform::ReplaceFileContents(target, "new", 3), 0);
  reader.Close();
  EXPECT_EQ(Read(target), "new");
  EXPECT_EQ(folder.Entries(), std::vector<std::string>{kName});
}

// A model or sound deep in a mod's folders: past the old limit of 260 characters it opens,
// saves (its temporary name adds 21 more) and is listed.
TEST(WindowsFileTest, FilesPastTheOldPathLimitAreReadWrittenAndListed) {
  ScratchFolder folder;
  std::string deep = folder.Path();
  while (deep.size() < 300) deep += "gamedata_sounds_characters_voice\\";
  std::error_code ec;
  std::filesystem::create_directories(platform::PathFromUtf8(deep), ec);
  ASSERT_FALSE(ec) << ec.message();
  const std::string target = deep + kName;
  ASSERT_GT(target.size(), 300u);
  ASSERT_EQ(platform::ReplaceFileContents(target, "first", 5), 0);
  ASSERT_EQ(platform::ReplaceFileContents(target, "second", 6), 0);
  std::vector<std::uint8_t> bytes;
  ASSERT_EQ(platform::ReadWholeFile(target, kLimit, bytes), 0);
  EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "second");
  EXPECT_EQ(platform::CheckReadWriteAccess(target), 0);
  platform::FileReader reader;
  EXPECT_EQ(reader.Open(target, kLimit, platform::Access::kReadWrite), 0);
  reader.Close();
  // (The C runtime's listing behind std::filesystem lists another folder here.)
  std::vector<platform::ListedEntry> listed;
  ASSERT_EQ(platform::ListFolder(deep, listed), 0);
  ASSERT_EQ(listed.size(), 1u) << "only the file, no temporary one";
  EXPECT_EQ(listed[0].name, kName);
  EXPECT_TRUE(listed[0].isFile);
  listed.clear();
  ASSERT_EQ(platform::ListFolder(deep.substr(0, deep.size() - 1 - std::string("gamedata_sounds_characters_voice").size()), listed), 0);
  ASSERT_EQ(listed.size(), 1u);
  EXPECT_TRUE(listed[0].isFolder);
}

// A file reached through a symbolic link, or through a linked folder, is written through to
// the file the link leads to, and the link stays a link, as on Linux.
TEST(WindowsFileTest, WritesGoThroughLinksToTheirTargets) {
  ScratchFolder folder;
  const std::string real = folder.File("real.ogg");
  const std::string link = folder.File("link.ogg");
  Write(real, "old");
  if (!CreateSymbolicLinkW(Wide(link).c_str(), Wide(real).c_str(),
                           SYMBOLIC_LINK_FLAG_ALLOW_UNPRIVILEGED_CREATE)) {
    GTEST_SKIP() << "this system made no symbolic link (error " << GetLastError()
                 << "): Windows without developer mode or administrator rights, or a wine "
                    "that does not make them";
  }
  if (!(AttributesOf(link) & FILE_ATTRIBUTE_REPARSE_POINT)) {
    GTEST_SKIP() << "this system made the link as a POSIX one that its file calls do not show "
                    "as a link (wine): a write there replaces the link itself";
  }
  if (!platform::Utf8FromPath(platform::windows::FinalPath(Wide(link))).ends_with("real.ogg")) {
    GTEST_SKIP() << "this system does not say where a link leads (GetFinalPathNameByHandleW "
                    "names the link itself, as wine 8 does)";
  }
  ASSERT_EQ(platform::ReplaceFileContents(link, "new", 3), 0);
  EXPECT_EQ(Read(real), "new");
  EXPECT_TRUE(AttributesOf(link) & FILE_ATTRIBUTE_REPARSE_POINT) << "the link was replaced";
  EXPECT_EQ(folder.Entries(), (std::vector<std::string>{"link.ogg", "real.ogg"}));

  // A linked folder on the way.
  const std::string realFolder = folder.File("sounds");
  const std::string linkedFolder = folder.File("linked");
  std::filesystem::create_directory(platform::PathFromUtf8(realFolder));
  Write(realFolder + "\\a.ogg", "old");
  ASSERT_TRUE(CreateSymbolicLinkW(Wide(linkedFolder).c_str(), Wide(realFolder).c_str(),
                                  SYMBOLIC_LINK_FLAG_DIRECTORY |
                                      SYMBOLIC_LINK_FLAG_ALLOW_UNPRIVILEGED_CREATE));
  if (Read(linkedFolder + "\\a.ogg") != "old") {
    GTEST_SKIP() << "this system made a folder link that does not lead into the folder";
  }
  ASSERT_EQ(platform::ReplaceFileContents(linkedFolder + "\\a.ogg", "new", 3), 0);
  EXPECT_EQ(Read(realFolder + "\\a.ogg"), "new");
  EXPECT_TRUE(AttributesOf(linkedFolder) & FILE_ATTRIBUTE_REPARSE_POINT);
}

TEST(WindowsFileTest, HiddenByAttributeOrLeadingDot) {
  ScratchFolder folder;
  const struct {
    const char* name;
    DWORD attributes;
    bool hidden;
  } cases[] = {
      {"plain.ogg", FILE_ATTRIBUTE_NORMAL, false},
      {"hidden.ogg", FILE_ATTRIBUTE_HIDDEN, true},
      {"system.ogg", FILE_ATTRIBUTE_SYSTEM, true},
      {".dot.ogg", FILE_ATTRIBUTE_NORMAL, true},
  };
  for (const auto& c : cases) {
    const std::string path = folder.File(c.name);
    Write(path, "x");
    ASSERT_TRUE(SetFileAttributesW(Wide(path).c_str(), c.attributes));
  }
  std::vector<platform::ListedEntry> listed;
  ASSERT_EQ(platform::ListFolder(folder.Path(), listed), 0);
  ASSERT_EQ(listed.size(), std::size(cases));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto entry = std::find_if(listed.begin(), listed.end(), [&](const auto& listedEntry) {
      return listedEntry.name == c.name;
    });
    ASSERT_NE(entry, listed.end());
    EXPECT_EQ(entry->isHidden, c.hidden);
  }
}

TEST(WindowsFileTest, MessagesAreTheSystemsOwnTexts) {
  EXPECT_EQ(platform::SystemMessage(ENOENT), SystemText(ERROR_FILE_NOT_FOUND));
  EXPECT_EQ(platform::SystemMessage(EACCES), SystemText(ERROR_ACCESS_DENIED));
  ScratchFolder folder;
  std::vector<std::uint8_t> bytes;
  const int missing = platform::ReadWholeFile(folder.File("missing.bin"), kLimit, bytes);
  EXPECT_EQ(missing, ENOENT);
  // A name Windows does not allow keeps its own code and text.
  const int badName = platform::ReplaceFileContents(folder.File("bad<name>.bin"), "x", 1);
  EXPECT_NE(badName, 0);
  EXPECT_EQ(platform::SystemMessage(badName), SystemText(ERROR_INVALID_NAME));
  EXPECT_EQ(folder.Entries(), std::vector<std::string>{});
}

TEST(WindowsFileTest, PathsJoinWithTheSystemsSeparator) {
  EXPECT_EQ(platform::kPathSeparator, '\\');
  EXPECT_EQ(platform::JoinPath("C:\\game", "a.ogf"), "C:\\game\\a.ogf");
  EXPECT_EQ(platform::JoinPath("C:\\game\\", "a.ogf"), "C:\\game\\a.ogf");
  EXPECT_EQ(platform::JoinPath("C:/game/", "a.ogf"), "C:/game/a.ogf");
  EXPECT_EQ(platform::Utf8FromPath(platform::PathFromUtf8(kName)), kName);
}

}  // namespace
