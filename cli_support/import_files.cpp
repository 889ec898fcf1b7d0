#include "cli_support/import_files.h"

#include <filesystem>
#include <map>

#include "platform/paths.h"

namespace cli_support {

namespace fs = std::filesystem;

std::string PathFromTable(const std::string& tablePath, const std::string& cell) {
  const fs::path path = platform::PathFromUtf8(cell);
  if (cell.empty() || path.is_absolute() || path.has_root_name()) return cell;
  const fs::path folder = platform::PathFromUtf8(tablePath).parent_path();
  if (folder.empty()) return cell;
  return platform::JoinPath(platform::Utf8FromPath(folder), cell);
}

std::string PathForTable(const std::string& tablePath, const std::string& path, bool absolute) {
  return TablePaths(tablePath, absolute).Of(path);
}

TablePaths::TablePaths(const std::string& tablePath, bool absolute) : absolute_(absolute) {
  std::error_code ec;
  if (!absolute) {
    folder_ =
        tablePath.empty()
            ? fs::current_path(ec)
            : fs::absolute(platform::PathFromUtf8(tablePath), ec).lexically_normal().parent_path();
  }
  folderKnown_ = !ec;
}

std::string TablePaths::Of(const std::string& path) const {
  std::error_code ec;
  const fs::path file = fs::absolute(platform::PathFromUtf8(path), ec).lexically_normal();
  if (ec) return path;
  if (absolute_) return platform::Utf8FromPath(file);
  if (!folderKnown_) return path;
  const fs::path relative = file.lexically_relative(folder_);
  if (relative.empty() || *relative.begin() == "..") return platform::Utf8FromPath(file);
  return platform::Utf8FromPath(relative);
}

std::vector<int> FileRows::Lines() const {
  std::vector<int> lines;
  for (const CsvRecord* row : rows) lines.push_back(row->line);
  return lines;
}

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
      const std::uintmax_t names = fs::hard_link_count(given, ec);
      if (!ec && names > 1) {
        for (std::size_t index : linked) {
          std::error_code same;
          if (fs::equivalent(platform::PathFromUtf8(files[index].path), given, same)) {
            known = byCanonical.emplace(key, index).first;
            break;
          }
        }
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
