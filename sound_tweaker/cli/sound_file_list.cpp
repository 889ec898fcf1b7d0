// Which files a kelbrin-cli command works on, and how it reports on each.
#include <cstdio>
#include <utility>

#include "cli_support/printed_text.h"
#include "commands.h"
#include "platform/file_ops.h"
#include "platform/path_kind.h"
#include "sound_folder_walk.h"
#include "sound_messages.h"

namespace kelbrin::cli {

void CheckSoundFolders(const std::vector<std::string>& folders,
                       const std::vector<std::string>& operands) {
  for (const std::string& folder : folders) {
    if (!platform::IsFolder(folder)) throw UsageError("'" + folder + "' is not a folder");
  }
  if (operands.empty() && folders.empty()) throw UsageError("no sound file given");
}

std::vector<std::string> SoundFilesOf(const ParsedArgs& parsed,
                                      const std::vector<std::string>& operands) {
  const std::vector<std::string> folders = parsed.All("-r");
  CheckSoundFolders(folders, operands);
  std::vector<std::string> files = operands;
  for (const std::string& folder : folders) {
    WalkSoundFolder(
        folder, [&files](std::string&& path) { files.push_back(std::move(path)); },
        [](const std::string& unlisted, int error) {
          ReportProblem(unlisted, "folder not listed: " + platform::SystemMessage(error));
        },
        [] { return true; });
  }
  return files;
}

std::string RefusalOf(const SoundLoadResult& loaded) {
  return loaded.Report ? TextOf(*loaded.Report) : std::string();
}

void ReportProblem(const std::string& path, const std::string& text) {
  cli_support::Print(stderr, "%s: %s\n", path.c_str(), text.c_str());
}

void ReportDone(const std::string& path, const std::string& text) {
  cli_support::Print(stdout, "%s: %s\n", path.c_str(), text.c_str());
}

}  // namespace kelbrin::cli
