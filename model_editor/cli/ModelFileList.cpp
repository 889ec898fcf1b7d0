// Which models a tavrin-cli command works on.
#include "Commands.h"
#include "model_editor/core/OGFFolderWalk.h"
#include "platform/path_kind.h"

std::vector<std::string> ModelFilesOf(const ParsedArgs& parsed) {
  std::vector<std::string> files = parsed.operands;
  const std::vector<std::string> folders = parsed.All("-r");
  for (const std::string& folder : folders) {
    if (!platform::IsFolder(folder)) throw UsageError("'" + folder + "' is not a folder");
    // The walk joins with the system's separator (one kind of separator in every path shown).
    FindOGFFiles(folder, [&files](const std::string& path) {
      files.push_back(path);
      return true;
    });
  }
  if (files.empty() && folders.empty()) throw UsageError("no model file given");
  return files;
}
