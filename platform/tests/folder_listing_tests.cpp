// One folder's entries and what a path names, as every listing and folder check of both tools
// asks them: deep folders past the old limit of 260 characters, links and (on Windows)
// junctions, hidden entries, folders that cannot be listed.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/folder_listing.h"
#include "platform/path_kind.h"
#include "platform/paths.h"
#include "test_support/scratch_folder.h"

#ifdef _WIN32
#include <windows.h>

#include "platform/windows_path.h"
#endif

namespace {

using test_support::ScratchFolder;

// Every path these tests build joins its parts with this separator, so they use '\' on Windows and
// '/' elsewhere.
constexpr char kSep = platform::kPathSeparator;

// A folder below `top` whose path is longer than 300 characters.
std::string MakeDeepFolder(const std::string& top) {
  // Each pass adds the 32-character name plus a separator, 33 characters in all. For example, a
  // top of 20 characters grows to 20 + 9 × 33 = 317 and stops.
  std::string deep = top;
  while (deep.size() < 300) deep += std::string("gamedata_sounds_characters_voice") + kSep;
  // This drops the trailing separator, so the returned path ends in a folder name. In the example
  // it becomes 316 characters.
  deep.pop_back();
  // The UTF-8 text goes through PathFromUtf8, and every missing level is created in one call.
  std::filesystem::create_directories(platform::PathFromUtf8(deep));
  return deep;
}

void WriteFile(const std::string& path) {
  // The temporary stream writes one byte and closes at the end of the statement, so the file
  // exists with size 1 when the call returns.
  std::ofstream(platform::PathFromUtf8(path), std::ios::binary) << "x";
}

// A symbolic link at `link` to `target`; empty when made, else why not.
std::string MakeLink(const std::string& target, const std::string& link, bool toFolder) {
#ifdef _WIN32
  // (The C++ library's own calls make no links on Windows.)
  const DWORD flags =
      (toFolder ? SYMBOLIC_LINK_FLAG_DIRECTORY : 0) | SYMBOLIC_LINK_FLAG_ALLOW_UNPRIVILEGED_CREATE;
  // Only the link's own name goes through SystemPath, while the target is passed as converted. A
  // zero return is a failure, and GetLastError gives the code that goes into the message.
  if (!CreateSymbolicLinkW(platform::windows::SystemPath(link).c_str(),
                           platform::PathFromUtf8(target).c_str(), flags)) {
    return "this system made no symbolic link (error " + std::to_string(GetLastError()) +
           "): Windows without developer mode or administrator rights, or a wine that does not "
           "make them";
  }
#else
  // The error_code overloads report a failure in `error` instead of throwing, so it can be turned
  // into the returned reason.
  std::error_code error;
  if (toFolder) {
    std::filesystem::create_directory_symlink(target, link, error);
  } else {
    std::filesystem::create_symlink(target, link, error);
  }
  if (error) return "this system made no symbolic link: " + error.message();
#endif
  // An empty string means the link was made. Callers either skip on a non-empty one or assert that
  // it is empty.
  return {};
}

// This is a linear search for an exact name. It returns null when no entry matches, and the
// pointer is only good while `listed` is left unchanged.
const platform::ListedEntry* Find(const std::vector<platform::ListedEntry>& listed,
                                  const std::string& name) {
  const auto found = std::find_if(listed.begin(), listed.end(),
                                  [&](const platform::ListedEntry& e) { return e.name == name; });
  return found == listed.end() ? nullptr : &*found;
}

// Each row holds the four flags to compare with the listed entry, plus the kind that KindOfPath
// must give for the joined path.
struct Expected {
  const char* name;
  bool isFolder;
  bool isFile;
  bool leadsToFolder;
  bool isHidden;
  platform::PathKind kind;
};

void ExpectListedAs(const std::string& folder, const std::vector<platform::ListedEntry>& listed,
                    const Expected& expected) {
  // ExpectListedAs runs inside loops, so the trace names the entry behind any failure.
  SCOPED_TRACE(expected.name);
  const platform::ListedEntry* entry = Find(listed, expected.name);
  // A failed ASSERT returns from this helper only, so the test goes on with the next row.
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(entry->isFolder, expected.isFolder);
  EXPECT_EQ(entry->isFile, expected.isFile);
  EXPECT_EQ(entry->leadsToFolder, expected.leadsToFolder);
  EXPECT_EQ(entry->isHidden, expected.isHidden);
  const std::string path = platform::JoinPath(folder, expected.name);
  EXPECT_EQ(platform::KindOfPath(path), expected.kind);
  // IsFolder must agree with KindOfPath, so it is true exactly when the kind is kFolder. That
  // includes a link that leads to a folder.
  EXPECT_EQ(platform::IsFolder(path), expected.kind == platform::PathKind::kFolder);
  // Every row must exist, including a link whose target is gone, even though its kind is kNothing.
  EXPECT_TRUE(platform::EntryExists(path));
}

using platform::PathKind;

TEST(FolderListingTest, AFolderPastTheOldPathLimitIsListedAndItsEntriesKnown) {
  ScratchFolder scratch;
  const std::string deep = MakeDeepFolder(scratch.Path());
  // This guards the premise of the test: the folder really is past 300 characters.
  ASSERT_GT(deep.size(), 300u);
  ASSERT_TRUE(platform::IsFolder(deep));
  std::filesystem::create_directory(platform::PathFromUtf8(deep + kSep + "sub"));
  std::filesystem::create_directory(platform::PathFromUtf8(deep + kSep + ".hidden"));
  WriteFile(deep + kSep + "a.ogg");
  WriteFile(deep + kSep + ".quiet.ogg");

  std::vector<platform::ListedEntry> listed;
  ASSERT_EQ(platform::ListFolder(deep, listed), 0);
  // Exactly four entries are expected, so the listing must not include "." or "..".
  EXPECT_EQ(listed.size(), 4u);
  // A real folder has both isFolder and leadsToFolder set. A file is isFile with kind kOther, and
  // a leading '.' makes an entry hidden.
  const Expected cases[] = {
      {"sub", true, false, true, false, PathKind::kFolder},
      {".hidden", true, false, true, true, PathKind::kFolder},
      {"a.ogg", false, true, false, false, PathKind::kOther},
      {".quiet.ogg", false, true, false, true, PathKind::kOther},
  };
  for (const Expected& c : cases) ExpectListedAs(deep, listed, c);

  // With a separator after it, too.
  listed.clear();
  // The same folder with a trailing separator must list the same four entries.
  ASSERT_EQ(platform::ListFolder(deep + kSep, listed), 0);
  EXPECT_EQ(listed.size(), 4u);

  // A missing name differs from a link whose target is gone: both are kNothing, but only the
  // missing name does not exist.
  const std::string missing = deep + kSep + "missing";
  EXPECT_EQ(platform::KindOfPath(missing), PathKind::kNothing);
  EXPECT_FALSE(platform::EntryExists(missing));
}

// Links to folders are folders to enter (leadsToFolder) but never real folders (isFolder),
// so that the walks do not follow them; a link that leads nowhere names nothing, yet exists.
TEST(FolderListingTest, LinksAreKnownByWhatTheyLeadTo) {
  ScratchFolder scratch;
  const std::string deep = MakeDeepFolder(scratch.Path());
  std::filesystem::create_directory(platform::PathFromUtf8(deep + kSep + "real"));
  WriteFile(deep + kSep + "a.ogg");
  // The folder link is made first. If this system makes no links at all, the test is skipped, and
  // the two file links after it must then succeed.
  if (const std::string why = MakeLink(deep + kSep + "real", deep + kSep + "linked", true);
      !why.empty()) {
    GTEST_SKIP() << why;
  }
  ASSERT_EQ(MakeLink(deep + kSep + "a.ogg", deep + kSep + "link.ogg", false), "");
  // "gone" is never created, so this link leads nowhere.
  ASSERT_EQ(MakeLink(deep + kSep + "gone", deep + kSep + "gone.ogg", false), "");
#ifdef _WIN32
  const DWORD attributes =
      GetFileAttributesW(platform::windows::SystemPath(deep + "\\linked").c_str());
  // If the made link is not a reparse point, the system's file calls would not treat it as a link,
  // so the checks below could not hold and the test is skipped.
  if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_REPARSE_POINT)) {
    GTEST_SKIP() << "this system made the links as POSIX ones that its file calls do not show "
                    "as links (wine): they list as what they lead to";
  }
#endif
  std::vector<platform::ListedEntry> listed;
  ASSERT_EQ(platform::ListFolder(deep, listed), 0);
  // The five entries are real, a.ogg, linked, link.ogg and gone.ogg.
  EXPECT_EQ(listed.size(), 5u);
  const Expected cases[] = {
      {"linked", false, false, true, false, PathKind::kFolder},
      {"link.ogg", false, true, false, false, PathKind::kOther},
      {"gone.ogg", false, false, false, false, PathKind::kNothing},
  };
  for (const Expected& c : cases) {
    ExpectListedAs(deep, listed, c);
    // Find is checked for null before its isLink is read, so a missing entry fails here instead of
    // crashing.
    EXPECT_TRUE(Find(listed, c.name) != nullptr && Find(listed, c.name)->isLink) << c.name;
  }
}

#ifdef _WIN32
// A junction is Windows' own kind of folder link (mklink /J): here one beside the scratch
// folder's deep branch, leading into it.
TEST(FolderListingTest, AJunctionIsAFolderToEnterButNotToWalk) {
  ScratchFolder scratch;
  const std::string real = MakeDeepFolder(scratch.Path());
  std::string junction = scratch.File("junction");
  std::replace(junction.begin(), junction.end(), '/', '\\');  // a '/' would start a switch
  WriteFile(real + "\\a.ogg");
  // The target goes through SystemPath, and the junction's name is the plain converted path.
  // Output and errors of cmd.exe are discarded.
  std::wstring command = L"cmd.exe /c mklink /J \"" + platform::PathFromUtf8(junction).native() +
                         L"\" \"" + platform::windows::SystemPath(real) + L"\" >NUL 2>&1";
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  // CreateProcessW may write into its command-line buffer, so it gets the string's mutable data
  // rather than a constant one.
  if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, CREATE_NO_WINDOW, nullptr,
                      nullptr, &startup, &process)) {
    GTEST_SKIP() << "cmd.exe could not be started (error " << GetLastError() << ")";
  }
  // The test waits for cmd.exe to finish. Its exit code is never read, so success is judged by
  // EntryExists below.
  WaitForSingleObject(process.hProcess, INFINITE);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  if (!platform::EntryExists(junction)) {
    GTEST_SKIP() << "this system made no junction with mklink /J (wine 8's says \"Failed to "
                    "open\" and makes nothing)";
  }
  std::vector<platform::ListedEntry> listed;
  // The scratch folder's listing holds both the deep branch and the junction.
  ASSERT_EQ(platform::ListFolder(scratch.Path(), listed), 0);
  const platform::ListedEntry* entry = Find(listed, "junction");
  ASSERT_NE(entry, nullptr);
  EXPECT_TRUE(entry->isLink);
  EXPECT_FALSE(entry->isFolder);
  EXPECT_TRUE(entry->leadsToFolder);
  EXPECT_TRUE(platform::IsFolder(junction));
  listed.clear();
  // Listing through the junction shows the single file written into the deep folder.
  ASSERT_EQ(platform::ListFolder(junction, listed), 0);
  ASSERT_EQ(listed.size(), 1u);
  EXPECT_EQ(listed[0].name, "a.ogg");
  // The junction is removed here, leaving the folder it leads to.
  RemoveDirectoryW(platform::PathFromUtf8(junction).c_str());
}
#endif

TEST(FolderListingTest, WhatCannotBeListedIsAnError) {
  ScratchFolder scratch;
  const std::string empty = scratch.File("empty");
  std::filesystem::create_directory(platform::PathFromUtf8(empty));
  WriteFile(scratch.File("file.ogg"));
  std::vector<platform::ListedEntry> listed;
  // An empty folder is listed successfully with no entries. That is not an error.
  EXPECT_EQ(platform::ListFolder(empty, listed), 0);
  EXPECT_TRUE(listed.empty());
  // A missing name, a regular file and an empty path must each return a nonzero error and add
  // nothing to `listed`.
  for (const std::string& path :
       {scratch.File("missing"), scratch.File("file.ogg"), std::string()}) {
    SCOPED_TRACE(path);
    EXPECT_NE(platform::ListFolder(path, listed), 0);
    EXPECT_TRUE(listed.empty());
    EXPECT_FALSE(platform::IsFolder(path));
  }
  // A regular file's kind is kOther, and a missing name's is kNothing.
  EXPECT_EQ(platform::KindOfPath(scratch.File("file.ogg")), PathKind::kOther);
  EXPECT_EQ(platform::KindOfPath(scratch.File("missing")), PathKind::kNothing);
}

}  // namespace
