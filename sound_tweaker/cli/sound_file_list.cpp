// Which files a kelbrin-cli command works on, and how it reports on each.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string_view>

#include "byte_utils/ascii_case.h"
#include "commands.h"
#include "platform/file_ops.h"
#include "platform/folder_listing.h"
#include "platform/paths.h"

namespace kelbrin::cli {

namespace {

namespace fs = std::filesystem;

// Whether the file name has the extension ".ogg", in any letter case. Works on the text of
// the path, as taking the path apart for its extension costs more than the rest of the walk.
bool IsSoundName(const std::string& path) {
  const auto slashAt = std::find_if(path.rbegin(), path.rend(), platform::IsPathSeparator);
  const std::size_t slash = slashAt == path.rend()
                                ? std::string::npos
                                : static_cast<std::size_t>(path.rend() - slashAt) - 1;
  const std::string_view name =
      std::string_view(path).substr(slash == std::string::npos ? 0 : slash + 1);
  return byte_utils::HasExtension(name, ".ogg");
}

// Hidden entries (and what hidden folders hold) are left out; links to folders are not
// followed.
void AddSoundsIn(const std::string& folder, std::vector<std::string>& files) {
  std::vector<platform::ListedEntry> entries;
  platform::ListFolder(folder, entries);  // what a listing broken off gave still counts
  for (const platform::ListedEntry& entry : entries) {
    if (entry.isHidden) continue;
    std::string path = platform::JoinPath(folder, entry.name);
    if (entry.isFolder) {
      AddSoundsIn(path, files);
    } else if (entry.isFile && IsSoundName(entry.name)) {
      files.push_back(std::move(path));
    }
  }
}

void AddSoundsUnder(const std::string& folder, std::vector<std::string>& files) {
  // Appended in place and sorted there, so a long list is never held twice.
  const auto first = static_cast<std::ptrdiff_t>(files.size());
  AddSoundsIn(folder, files);
  std::sort(files.begin() + first, files.end());
}

}  // namespace

std::string WithoutLeadingBlank(const std::string& text) {
  return !text.empty() && text.front() == ' ' ? text.substr(1) : text;
}

std::vector<std::string> SoundFilesOf(const ParsedArgs& parsed,
                                      const std::vector<std::string>& operands) {
  std::vector<std::string> files = operands;
  const std::vector<std::string> folders = parsed.All("-r");
  for (const std::string& folder : folders) {
    std::error_code ec;
    if (!fs::is_directory(platform::PathFromUtf8(folder), ec))
      throw UsageError("'" + folder + "' is not a folder");
    AddSoundsUnder(folder, files);
  }
  if (files.empty() && folders.empty()) throw UsageError("no sound file given");
  return files;
}

void ReportProblem(const std::string& path, const std::string& text) {
  std::fprintf(stderr, "%s: %s\n", path.c_str(), WithoutLeadingBlank(text).c_str());
}

void ReportDone(const std::string& path, const std::string& text) {
  std::printf("%s: %s\n", path.c_str(), WithoutLeadingBlank(text).c_str());
}

}  // namespace kelbrin::cli
