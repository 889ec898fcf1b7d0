#include "TextureDump.h"

#include <algorithm>
#include <cerrno>
#include <string_view>
#include <unordered_set>

#include "ChunkedFile.h"
#include "LogMessage.h"
#include "OGFFile.h"
#include "OgfFolderWalk.h"
#include "TextureNameList.h"
#include "platform/file_ops.h"
#include "platform/file_reader.h"

namespace {

constexpr const char* kListFileName = "TexturesDump.txt";
// The companions a texture may have besides its ".dds", in the order they are listed.
constexpr const char* kExtraSuffixes[] = {".thm", "_bump.dds", "_bump#.dds", "_bump.thm"};

std::string DefaultOutputPath(const std::string& folder) {
  return folder.back() == '/' ? folder + kListFileName : folder + '/' + kListFileName;
}

// Adds the names one texture stands for. `scratch` is reused so that a name seen before
// costs no allocation.
void AddTextureNames(const DumpOptions& options, const std::string& texture, std::string& scratch,
                     TextureNameList& names) {
  const std::string& prefix = options.prefix;
  scratch.assign(prefix).append(texture);
  if (!prefix.empty() && options.separator == '/') {
    std::replace(scratch.begin() + static_cast<std::ptrdiff_t>(prefix.size()), scratch.end(), '\\',
                 '/');
  }
  const std::size_t stem = scratch.size();
  scratch.append(".dds");
  names.Add(scratch);
  if (!options.extras) return;
  for (const char* suffix : kExtraSuffixes) {
    scratch.resize(stem);
    scratch.append(suffix);
    names.Add(scratch);
  }
}

// Loads the model at `path`, by its name within its folder while that folder opens: the
// walk lists a folder's models together, so the folder is opened once for all of them.
void LoadModelNames(const std::string& path, platform::Folder& folder, TOGFFile& model,
                    TChunkedFile& buffer) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) {
    model.LoadNamesFromFile(path, buffer);
    return;
  }
  const std::string_view folderPath(path.data(), slash + 1);
  if (!folder.IsOpen() || folder.Path() != folderPath) {
    if (folder.Open(std::string(folderPath)) != 0) {
      // The whole path gives the file's own open message.
      model.LoadNamesFromFile(path, buffer);
      return;
    }
  }
  model.LoadNamesFromFile(folder, path.substr(slash + 1), buffer);
}

}  // namespace

DumpResult RunTextureDump(const DumpOptions& options, const DumpEvents& events,
                          const NameCompare& compare) {
  DumpResult result;
  if (options.dumpDir.empty()) {
    // No folder, nothing to walk and nowhere to write.
    result.writeError = platform::SystemMessage(ENOENT);
    return result;
  }
  result.outputPath =
      options.outputPath.empty() ? DefaultOutputPath(options.dumpDir) : options.outputPath;
  auto stopRequested = [&events] { return events.shouldStop && events.shouldStop(); };

  std::vector<std::string> ogfFiles;
  const bool walked = FindOGFFiles(options.dumpDir, [&](const std::string& path) {
    ogfFiles.push_back(path);
    ++result.found;
    if (events.onFound) events.onFound(result.found, path);
    return !stopRequested();
  });
  if (!walked) {
    result.stopped = true;
    return result;
  }
  if (events.onWalkDone) events.onWalkDone(result.found);

  TextureNameList names(compare);
  // One model and one file buffer for the whole run: their memory is reused from file to file.
  TOGFFile model;
  TChunkedFile buffer;
  platform::Folder folder;
  std::string scratch;
  // Most textures recur from model to model; one whose exact bytes were added before has
  // all its names in the list already, so it costs one lookup instead of one per name.
  std::unordered_set<std::string> texturesAdded;
  for (const std::string& path : ogfFiles) {
    if (stopRequested()) {
      result.stopped = true;
      return result;
    }
    ClearLog();
    LoadModelNames(path, folder, model, buffer);
    if (HasLog()) {
      ++result.errors;
      if (events.onError) events.onError(result.errors, path, GetLog());
      continue;
    }
    for (const ROgfChild& child : model.Children) {
      if (!texturesAdded.insert(child.Texture.Name).second) continue;
      AddTextureNames(options, child.Texture.Name, scratch, names);
    }
    ++result.read;
    if (events.onRead) events.onRead(result.read);
  }
  if (stopRequested()) {
    result.stopped = true;
    return result;
  }

  const std::string text = names.Text();
  const int error = platform::ReplaceFileContents(result.outputPath, text.data(), text.size());
  if (error != 0) {
    result.writeError = platform::SystemMessage(error);
  } else {
    result.written = true;
  }
  result.names = names.Names();
  return result;
}
