#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "cli_support/import_files.h"

namespace {

namespace fs = std::filesystem;
using cli_support::TablePaths;

// The paths an export writes: from the table's folder where the file lies in its tree, else
// absolute; every spelling of one file gives one text.
TEST(TablePathsTest, PathsFromTheTablesFolderOrAbsolute) {
  if (fs::path::preferred_separator != '/') GTEST_SKIP() << "the cases are written in '/' paths";
  const std::string cwd = fs::current_path().string();
  const std::string cwdParent = fs::current_path().parent_path().string();
  struct Case {
    std::string table;  // "" for standard output: the current folder
    bool absolute;
    std::string path;
    std::string expected;
  };
  const Case cases[] = {
      {"/data/mod/t.csv", false, "/data/mod/s/a.ogg", "s/a.ogg"},
      {"/data/mod/t.csv", false, "/data/mod/./s//a.ogg", "s/a.ogg"},
      {"/data/mod/t.csv", false, "/data/mod/s/../a.ogg", "a.ogg"},
      {"/data/mod/t.csv", false, "/data/mods/a.ogg", "/data/mods/a.ogg"},  // a longer name
      {"/data/mod/t.csv", false, "/data/mod", "."},
      {"/data/mod/t.csv", false, "/other/a.ogg", "/other/a.ogg"},
      {"/t.csv", false, "/data/a.ogg", "data/a.ogg"},
      {"/data/mod/t.csv", true, "/data/mod/s/a.ogg", "/data/mod/s/a.ogg"},
      {"/data/mod/t.csv", true, "s/a.ogg", cwd + "/s/a.ogg"},
      {"/data/mod/t.csv", true, "./s/../a.ogg", cwd + "/a.ogg"},
      {"", false, cwd + "/x/a.ogg", "x/a.ogg"},
      {"", false, "x/a.ogg", "x/a.ogg"},
      {"", false, "./x//a.ogg", "x/a.ogg"},
      {"", false, "../up.ogg", cwdParent + "/up.ogg"},
      {"", true, "x/a.ogg", cwd + "/x/a.ogg"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.table + (c.absolute ? " --absolute " : " ") + c.path);
    EXPECT_EQ(TablePaths(c.table, c.absolute).Of(c.path), c.expected);
    EXPECT_EQ(cli_support::PathForTable(c.table, c.path, c.absolute), c.expected);
  }
}

}  // namespace
