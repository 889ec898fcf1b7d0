#pragma once
// The texture list dump: walk a folder tree for *.ogf models, read each one's texture names
// and write the sorted, duplicate-free list of texture files. No toolkit: the caller renders
// progress from the events and supplies the locale-aware comparison.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "messages/message.h"

// Orders two names (raw 8-bit bytes in the game's code page) ignoring case:
// negative, zero (the same name) or positive.
using NameCompare = std::function<int(std::string_view, std::string_view)>;

// A comparison without any locale: Windows-1251 letters folded to lower case, then bytes.
int CompareNamesIgnoringCase(std::string_view a, std::string_view b);
// The name with its letters folded as that comparison folds them: equal results, one name.
std::string FoldNameCase(std::string_view name);

// The separator of the system's paths.
constexpr char kSystemSeparator = static_cast<char>(std::filesystem::path::preferred_separator);

struct DumpOptions {
  std::string dumpDir;  // the folder to walk
  std::string prefix;   // put in front of every name exactly as typed ("" for none)
  // With a prefix, a line is a path to a texture file: where this separator is '/', the
  // names' '\' (the game's separator) become '/' after the prefix. Without a prefix, names
  // stay as the game stores them.
  char separator = kSystemSeparator;
  bool extras = true;  // also the .thm and bump-map names
  // Walk on a second thread and read the models found so far meanwhile. The events and the
  // list are the same; only a model changed between its listing and the walk's end may be
  // read as it was before.
  bool readAhead = false;
  std::string outputPath;  // empty: dumpDir + separator + "TexturesDump.txt"
};

// Progress of a run, in the order it happens. Any of them may be left empty.
struct DumpEvents {
  std::function<void(int found, const std::string& path)> onFound;  // during the walk
  std::function<void(int found)> onWalkDone;                        // before the first load
  std::function<void(int read)> onRead;                             // a model read cleanly
  // A model that could not be read, with what its load met.
  std::function<void(int errors, const std::string& path, const messages::Messages& problems)>
      onError;
  // Asked between files and, during the walk, before each folder is listed; true ends the run
  // and nothing is written. With readAhead the walk's questions come from the walk's thread,
  // so it must be safe to call from any thread.
  std::function<bool()> shouldStop;
};

struct DumpResult {
  int found = 0;
  int read = 0;
  int errors = 0;
  bool stopped = false;            // shouldStop ended the run early; the list was not written
  std::optional<messages::Message> failure;  // what broke the run off (DescribeFailure)
  bool written = false;            // the list file is complete and in place
  std::string outputPath;          // the file written, or that could not be written
  std::string writeError;          // the system's text when the list could not be written
  std::vector<std::string> names;  // the list, in its final order
};

// `compare` is called on a thread of the run's own (the one that orders the list), never on
// the caller's; the events come on the caller's thread. Nothing is thrown: an exception on any
// of the run's threads (a failed allocation, or one from `compare` or an event) ends the run
// with `failure` set.
DumpResult RunTextureDump(const DumpOptions& options, const DumpEvents& events,
                          const NameCompare& compare = CompareNamesIgnoringCase);
