// Which files a kelbrin-cli command works on, and how it reports on each.
#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "commands.h"
#include "platform/file_ops.h"

namespace kelbrin::cli {

namespace {

namespace fs = std::filesystem;

bool IsSoundName(const fs::path& path) {
  std::string extension = path.extension().string();
  for (char& c : extension) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return extension == ".ogg";
}

void AddSoundsUnder(const std::string& folder, std::vector<std::string>& files) {
  std::vector<std::string> found;
  std::error_code ec;
  fs::recursive_directory_iterator it(folder, ec);
  for (const fs::recursive_directory_iterator end; !ec && it != end; it.increment(ec)) {
    if (platform::IsHiddenEntry(it->path())) {
      if (it->is_directory(ec)) it.disable_recursion_pending();
      continue;
    }
    std::error_code typeError;
    if (it->is_regular_file(typeError) && IsSoundName(it->path())) {
      found.push_back(it->path().string());
    }
  }
  std::sort(found.begin(), found.end());
  files.insert(files.end(), found.begin(), found.end());
}

std::string WithoutLeadingBlank(const std::string& text) {
  return !text.empty() && text.front() == ' ' ? text.substr(1) : text;
}

}  // namespace

std::vector<std::string> SoundFilesOf(const ParsedArgs& parsed,
                                      const std::vector<std::string>& operands) {
  std::vector<std::string> files = operands;
  const std::vector<std::string> folders = parsed.All("-r");
  for (const std::string& folder : folders) {
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) throw UsageError("'" + folder + "' is not a folder");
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
