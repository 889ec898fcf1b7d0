// The folder tree as the window's chooser walks it, each system with its own roots.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "platform/folder_tree.h"

namespace {

// Each case pairs an input path with the result expected from the function under test. Each system
// has its own tables.
struct PathCase {
  const char* path;
  const char* expected;
};

#ifdef _WIN32
// On Windows, a drive root, a bare drive or a single relative name has the empty parent, which
// TopFolder also returns there. A trailing separator is ignored, so "C:\\game\\" gives "C:\\".
const PathCase kParents[] = {
    {"C:\\game\\meshes", "C:\\game"},
    {"C:\\game", "C:\\"},
    {"C:\\game\\", "C:\\"},
    {"C:\\", ""},  // above a drive: the list of drives
    {"C:", ""},
    {"meshes", ""},
};
// Trailing separators are dropped except the one a drive root needs. "C:" gains that separator,
// and "D:\\\\" collapses to "D:\\".
const PathCase kListed[] = {
    {"C:\\game\\", "C:\\game"},
    {"C:\\", "C:\\"},
    {"C:", "C:\\"},
    {"D:\\\\", "D:\\"},
};
// Forward slashes become backslashes, and a trailing one is kept.
const PathCase kNative[] = {{"C:/game/meshes/", "C:\\game\\meshes\\"}, {"C:\\a", "C:\\a"}};
#else
// "/" has the empty parent, a relative "game/meshes" gives "game", and a backslash is part of a
// name here.
const PathCase kParents[] = {
    {"/game/meshes", "/game"}, {"/game", "/"}, {"/game/", "/"}, {"/", ""},
    {"game/meshes", "game"},   {"meshes", ""}, {"/a\\b", "/"},  // '\\' is a character of a name
                                                                // here
};
// A doubled "//" is read as the root "/".
const PathCase kListed[] = {{"/game/", "/game"}, {"/", "/"}, {"//", "/"}, {"game", "game"}};
const PathCase kNative[] = {{"/a\\b/c", "/a\\b/c"}};
#endif

TEST(FolderTreeTest, ParentFolder) {
  for (const PathCase& c : kParents)
    EXPECT_EQ(platform::ParentFolder(c.path), c.expected) << c.path;
}

TEST(FolderTreeTest, ListedFolder) {
  for (const PathCase& c : kListed) EXPECT_EQ(platform::ListedFolder(c.path), c.expected) << c.path;
}

TEST(FolderTreeTest, NativePath) {
  for (const PathCase& c : kNative) EXPECT_EQ(platform::NativePath(c.path), c.expected) << c.path;
}

// Every reported root must pass IsFolderRoot. On Windows the top is "" and "C:\\" must be among
// the roots, while elsewhere the single root is "/".
TEST(FolderTreeTest, RootsAndTop) {
  const std::vector<std::string> roots = platform::FolderRoots();
  ASSERT_FALSE(roots.empty());
  for (const std::string& root : roots) EXPECT_TRUE(platform::IsFolderRoot(root)) << root;
#ifdef _WIN32
  EXPECT_EQ(platform::TopFolder(), "");
  EXPECT_NE(std::find(roots.begin(), roots.end(), "C:\\"), roots.end());
  EXPECT_FALSE(platform::IsFolderRoot("C:\\game"));
  EXPECT_FALSE(platform::IsFolderRoot(""));
#else
  EXPECT_EQ(platform::TopFolder(), "/");
  EXPECT_EQ(roots, std::vector<std::string>{"/"});
  EXPECT_FALSE(platform::IsFolderRoot("/game"));
  EXPECT_FALSE(platform::IsFolderRoot("game"));
#endif
}

}  // namespace
