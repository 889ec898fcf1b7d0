#include "cli_support/import_files.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <utility>

#include "platform/paths.h"

namespace cli_support {

namespace fs = std::filesystem;

// A relative cell is taken as relative to the table's own folder: for the table "out/t.csv" the
// cell "a/b.x" is joined onto "out". Empty, absolute or root-named cells, and cells of a table
// with no folder part, are returned unchanged.
std::string PathFromTable(const std::string& tablePath, const std::string& cell) {
  const fs::path path = platform::PathFromUtf8(cell);
  if (cell.empty() || path.is_absolute() || path.has_root_name()) return cell;
  const fs::path folder = platform::PathFromUtf8(tablePath).parent_path();
  if (folder.empty()) return cell;
  return platform::JoinPath(platform::Utf8FromPath(folder), cell);
}

// Builds a new TablePaths on each call; a caller with many paths can keep one and call Of.
std::string PathForTable(const std::string& tablePath, const std::string& path, bool absolute) {
  return TablePaths(tablePath, absolute).Of(path);
}

namespace {

// The trailing slash keeps the prefix test in OfPlainPath to whole folder names, so "/t/a/" is no
// prefix of "/t/ab/x".
std::string WithTrailingSlash(std::string folder) {
  if (folder.empty() || folder.back() != '/') folder += '/';
  return folder;
}

// A path whose every part is a name: no "." or "..", no empty part, no trailing separator.
bool IsPlain(std::string_view path) {
  // For "a//b" the middle part is empty and the path is not plain. For "/a/b" the search starts
  // after the root slash. The last part ends at size, which moves start past the end.
  if (path.empty() || path.back() == '/') return false;
  std::size_t start = path.front() == '/' ? 1 : 0;
  while (start <= path.size()) {
    const std::size_t end = std::min(path.find('/', start), path.size());
    const std::string_view part = path.substr(start, end - start);
    if (part.empty() || part == "." || part == "..") return false;
    start = end + 1;
  }
  return true;
}

}  // namespace

// In absolute mode folder_ is never computed, ec stays clear, and folderKnown_ is true. An empty
// tablePath stands for the current folder.
TablePaths::TablePaths(const std::string& tablePath, bool absolute) : absolute_(absolute) {
  std::error_code ec;
  if (!absolute) {
    folder_ =
        tablePath.empty()
            ? fs::current_path(ec)
            : fs::absolute(platform::PathFromUtf8(tablePath), ec).lexically_normal().parent_path();
  }
  folderKnown_ = !ec;
  // Where another separator is preferred, currentFolder_ stays empty, and OfPlainPath always
  // declines.
  if (fs::path::preferred_separator != '/') return;
  std::error_code cwdError;
  const fs::path current = fs::current_path(cwdError);
  if (!cwdError && current.is_absolute()) currentFolder_ = WithTrailingSlash(current.string());
  if (folderKnown_ && !absolute_) folderText_ = WithTrailingSlash(folder_.string());
}

// What Of gives, by comparing text: the walk's paths are nearly all plain, and parsing each one
// into parts cost a quarter of a large export's time. Only where '/' is the one separator.
std::optional<std::string> TablePaths::OfPlainPath(std::string_view path) const {
  // Declining hands the path to Of's general route through std::filesystem.
  if (currentFolder_.empty() || !IsPlain(path)) return std::nullopt;
  std::string file = path.front() == '/' ? std::string(path) : currentFolder_ + std::string(path);
  if (absolute_) return file;
  if (folderText_.empty()) return std::nullopt;
  // With folderText_ "/t/" and a current folder of "/t/", the path "x/y" becomes "/t/x/y" and then
  // "x/y".
  if (file.size() > folderText_.size() && file.starts_with(folderText_)) {
    return file.substr(folderText_.size());
  }
  // The folder itself is left to Of's general route.
  if (file + '/' == folderText_) return std::nullopt;  // the folder itself
  // A path outside the table's folder stays absolute, as Of also gives when its relative path
  // starts with "..".
  return file;                                         // outside the folder's tree
}

std::string TablePaths::Of(const std::string& path) const {
  if (std::optional<std::string> plain = OfPlainPath(path)) return std::move(*plain);
  std::error_code ec;
  const fs::path file = fs::absolute(platform::PathFromUtf8(path), ec).lexically_normal();
  // When the path cannot be made absolute, or the folder is unknown, the path is returned as it
  // was given.
  if (ec) return path;
  if (absolute_) return platform::Utf8FromPath(file);
  if (!folderKnown_) return path;
  const fs::path relative = file.lexically_relative(folder_);
  // An empty relative path, or one that climbs out with "..", means the file lies outside the
  // folder's tree (or on another root), so its absolute path is given.
  if (relative.empty() || *relative.begin() == "..") return platform::Utf8FromPath(file);
  return platform::Utf8FromPath(relative);
}

std::vector<int> FileRows::RowNumbers() const {
  std::vector<int> numbers;
  for (const CsvRecord* row : rows) numbers.push_back(row->row);
  return numbers;
}

// Rows that name one file under different spellings or hard links are gathered under the first
// spelling seen, and the files keep the order in which they first appear.
std::vector<FileRows> GroupRowsByFile(
    const std::vector<std::pair<std::string, const CsvRecord*>>& pathsAndRows) {
  std::vector<FileRows> files;
  std::map<fs::path, std::size_t> byCanonical;
  std::vector<std::size_t> linked;  // files with more than one name
  for (const auto& [path, row] : pathsAndRows) {
    const fs::path given = platform::PathFromUtf8(path);
    std::error_code ec;
    // Resolves ".", ".." and symbolic links; a file that does not exist keeps its spelling
    // made absolute, and fails later when it is opened.
    fs::path key = fs::weakly_canonical(given, ec);
    if (ec) key = fs::absolute(given, ec).lexically_normal();
    auto known = byCanonical.find(key);
    if (known == byCanonical.end()) {
      // The link count is checked only for a key not seen before. A file with several names is
      // compared by fs::equivalent with each earlier file that had several names, and a match also
      // enters this key into the map, so that later rows with the same spelling find it at once.
      const std::uintmax_t names = fs::hard_link_count(given, ec);
      if (!ec && names > 1) {
        for (std::size_t index : linked) {
          std::error_code same;
          if (fs::equivalent(platform::PathFromUtf8(files[index].path), given, same)) {
            known = byCanonical.emplace(key, index).first;
            break;
          }
        }
        // files.size() is the index that the new entry gets just below, so `linked` holds the
        // index of each file's first-seen name.
        if (known == byCanonical.end()) linked.push_back(files.size());
      }
    }
    if (known == byCanonical.end()) {
      known = byCanonical.emplace(key, files.size()).first;
      files.push_back(FileRows{path, {}});
    }
    files[known->second].rows.push_back(row);
  }
  return files;
}

}  // namespace cli_support
