#include "TextureDump.h"

#include <algorithm>
#include <cerrno>
#include <functional>
#include <string_view>
#include <unordered_set>
#include <utility>
#include <vector>

#include "ChunkedFile.h"
#include "DumpTexts.h"
#include "OGFFile.h"
#include "OGFFolderWalk.h"
#include "RunFailure.h"
#include "TextureNameList.h"
#include "TextureNameListThread.h"
#include "platform/file_ops.h"
#include "platform/file_reader.h"
#include "platform/paths.h"
#include "walk_ahead/walk_ahead.h"

namespace {

// Whatever ends a folder name here: the walk joins with the system's separator, a caller's path
// may hold '/' too.
constexpr char kSeparators[] = {'/', platform::kPathSeparator, '\0'};
// The companions a texture may have besides its ".dds", in the order they are listed.
constexpr const char* kExtraSuffixes[] = {".thm", "_bump.dds", "_bump#.dds", "_bump.thm"};

// Adds the names one texture stands for, built in `scratch`, which is reused from texture
// to texture.
void AddTextureNames(const DumpOptions& options, const std::string& texture, std::string& scratch,
                     TextureNameListThread& names) {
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
tavrin::Result LoadModelNames(const std::string& path, platform::Folder& folder, TOGFFile& model,
                              TChunkedFile& buffer) {
  const std::size_t slash = path.find_last_of(kSeparators);
  if (slash == std::string::npos) return model.LoadNamesFromFile(path, buffer);
  const std::string_view folderPath(path.data(), slash + 1);
  if (!folder.IsOpen() || folder.Path() != folderPath) {
    if (folder.Open(std::string(folderPath)) != 0) {
      // The whole path gives the file's own open message.
      return model.LoadNamesFromFile(path, buffer);
    }
  }
  return model.LoadNamesFromFile(folder, path.substr(slash + 1), buffer);
}

// What reading one model gave.
struct ModelOutcome {
  std::string path;
  messages::Messages problems;  // empty: read cleanly
};

// One run's reading side: one model object and one file buffer for the whole run, their
// memory reused from file to file, and the list the names go to (ordered on its own thread).
class ModelReader {
 public:
  ModelReader(const DumpOptions& options, const NameCompare& compare)
      : options_(options), names_(compare) {}

  ModelOutcome Read(const std::string& path) {
    if (tavrin::Result loaded = LoadModelNames(path, folder_, model_, buffer_); !loaded) {
      return {path, std::move(loaded.problems)};
    }
    for (const ROgfChild& child : model_.Children) {
      // Most textures recur from model to model; one whose exact bytes were added before
      // has all its names in the list already, so it costs one lookup instead of one per name.
      if (!texturesAdded_.insert(child.Texture.Name).second) continue;
      AddTextureNames(options_, child.Texture.Name, scratch_, names_);
    }
    return {path, {}};
  }

  std::vector<std::string> TakeNames() { return names_.TakeNames(); }

 private:
  const DumpOptions& options_;
  TextureNameListThread names_;
  TOGFFile model_;
  TChunkedFile buffer_;
  platform::Folder folder_;
  std::string scratch_;
  std::unordered_set<std::string> texturesAdded_;
};

// Counts one model's outcome and reports it.
void Report(const ModelOutcome& outcome, const DumpEvents& events, DumpResult& result) {
  if (!outcome.problems.empty()) {
    ++result.errors;
    if (events.onError) events.onError(result.errors, outcome.path, outcome.problems);
    return;
  }
  ++result.read;
  if (events.onRead) events.onRead(result.read);
}

// The walk first, then the models in its order. False when the run was stopped.
bool WalkThenRead(const DumpOptions& options, const DumpEvents& events,
                  const std::function<bool()>& stopRequested, ModelReader& reader,
                  DumpResult& result) {
  std::vector<std::string> ogfFiles;
  const bool walked = FindOGFFiles(
      options.dumpDir,
      [&](const std::string& path) {
        ogfFiles.push_back(path);
        ++result.found;
        if (events.onFound) events.onFound(result.found, path);
        return !stopRequested();
      },
      [&] { return !stopRequested(); });
  if (!walked) return false;
  if (events.onWalkDone) events.onWalkDone(result.found);
  for (const std::string& path : ogfFiles) {
    if (stopRequested()) return false;
    Report(reader.Read(path), events, result);
  }
  return true;
}

// The walk on its own thread while this one reads what it has found so far. The events come
// in the order WalkThenRead gives them: the outcomes of models read during the walk are held
// back until the walk has ended.
bool ReadWhileWalking(const DumpOptions& options, const DumpEvents& events,
                      const std::function<bool()>& stopRequested, ModelReader& reader,
                      DumpResult& result) {
  walk_ahead::WalkAhead<std::string> walk([&](walk_ahead::WalkAhead<std::string>& ahead) {
    bool stopped = false;
    FindOGFFiles(
        options.dumpDir,
        [&ahead](const std::string& path) {
          ahead.Hand(std::string(path));
          return ahead.KeepWalking();
        },
        [&] {
          stopped = !ahead.KeepWalking() || (stopRequested && stopRequested());
          return !stopped;
        });
    return stopped;
  });
  std::vector<std::string> paths;
  std::size_t announced = 0;  // paths reported as found
  std::size_t next = 0;       // the next path to read
  bool walkEnded = false;
  std::vector<ModelOutcome> held;
  while (true) {
    const bool ended = walk.Take(paths, next == paths.size());
    for (; announced < paths.size(); ++announced) {
      ++result.found;
      if (events.onFound) events.onFound(result.found, paths[announced]);
      if (stopRequested()) return false;
    }
    if (ended && walk.Stopped()) return false;
    if (ended && !walkEnded) {
      walkEnded = true;
      if (events.onWalkDone) events.onWalkDone(result.found);
      for (const ModelOutcome& outcome : held) {
        if (stopRequested()) return false;
        Report(outcome, events, result);
      }
      held = {};
    }
    if (next < paths.size()) {
      if (walkEnded && stopRequested()) return false;
      ModelOutcome outcome = reader.Read(paths[next++]);
      if (walkEnded) {
        Report(outcome, events, result);
      } else {
        held.push_back(std::move(outcome));
      }
      continue;
    }
    if (walkEnded) return true;
  }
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
  result.outputPath = options.outputPath.empty()
                          ? platform::JoinPath(options.dumpDir, dump_texts::kListFileName)
                          : options.outputPath;
  const std::function<bool()> stopRequested = [&events] {
    return events.shouldStop && events.shouldStop();
  };

  try {
    ModelReader reader(options, compare);
    const bool completed = options.readAhead
                               ? ReadWhileWalking(options, events, stopRequested, reader, result)
                               : WalkThenRead(options, events, stopRequested, reader, result);
    if (!completed || stopRequested()) {
      result.stopped = true;
      return result;
    }
    result.names = reader.TakeNames();
    const std::string text = TextureNameList::Text(result.names);
    const int error = platform::ReplaceFileContents(result.outputPath, text.data(), text.size());
    if (error != 0) {
      result.writeError = platform::SystemMessage(error);
    } else {
      result.written = true;
    }
  } catch (...) {
    // The reader's threads have been stopped and joined on the way here.
    result.names.clear();
    result.failure = DescribeFailure(std::current_exception());
  }
  return result;
}
