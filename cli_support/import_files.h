#pragma once
// The files an import table names. A path in a row is taken from the table's own folder, so a
// table works from any current folder; rows that name one file by different spellings
// ("d.ogg", "./d.ogg", a symbolic or a hard link to it) are rows of that one file.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "cli_support/csv.h"

namespace cli_support {

// The file a row's path names: an absolute path as it is, a relative one from the folder of
// the table at `tablePath`.
std::string PathFromTable(const std::string& tablePath, const std::string& cell);

// `path` as a table at `tablePath` (empty: printed, so read from the current folder) writes
// it: from the table's folder where `path` is inside that folder's tree, else absolute; with
// `absolute`, always absolute.
std::string PathForTable(const std::string& tablePath, const std::string& path, bool absolute);

// PathForTable for the many rows of one table: the table's folder is found once, not per row
// (for a printed table that is a system call per row).
class TablePaths {
 public:
  TablePaths(const std::string& tablePath, bool absolute);
  std::string Of(const std::string& path) const;

 private:
  std::optional<std::string> OfPlainPath(std::string_view path) const;

  std::filesystem::path folder_;
  std::string folderText_;     // folder_ as text, ending in the separator
  std::string currentFolder_;  // the process's current folder, ending in the separator
  bool absolute_;
  bool folderKnown_;
};

struct FileRows {
  std::string path;  // as PathFromTable gives it for the first of the rows
  std::vector<const CsvRecord*> rows;

  std::vector<int> RowNumbers() const;
};

// The rows grouped by the file their path (already from PathFromTable) names, the files in the
// order the rows first name them.
std::vector<FileRows> GroupRowsByFile(
    const std::vector<std::pair<std::string, const CsvRecord*>>& pathsAndRows);

}  // namespace cli_support
