// tavrin-cli dump: the texture list dump of the window's START, without the window.
#include <cstdio>
#include <string>

#include "Commands.h"
#include "Language.h"
#include "NameCollation.h"
#include "ProcessEnd.h"
#include "ProgressBar.h"
#include "cli_support/printed_text.h"
#include "model_editor/core/Cp1251.h"
#include "model_editor/core/DumpTexts.h"
#include "model_editor/core/TextureDump.h"
#include "model_editor/core/TexturesFolder.h"
#include "platform/folder_tree.h"
#include "platform/path_kind.h"
#include "platform/paths.h"

namespace {

const std::string kHelp =
    std::string(
        "Usage: tavrin-cli dump DIR [--prefix P | --no-prefix] [--no-extra] [--output FILE]\n"
        "\n"
        "Walks DIR and its subfolders for *.ogf models and writes the sorted list of the texture\n"
        "files they use to DIR/") +
    dump_texts::kListFileName +
    ", byte for byte as the window's START does.\n"
    "\n"
    "  --prefix P     put P (UTF-8, stored as Windows-1251) in front of every name; by default\n"
    "                 the textures folder proposed for DIR: its path part, then \"textures/\"\n"
    "  --no-prefix    no prefix\n"
    "  --no-extra     only the .dds names, without the .thm and bump-map names\n"
    "  --output FILE  write the list there instead\n"
    "\n"
    "Counts and every model that could not be read go to stderr, with a progress bar when\n"
    "stderr is a terminal. Exit status 1 when a model failed or the list was not written,\n"
    "2 when DIR is not a folder.\n";

// One progress line on stderr, where the counts and problems go.
// The texture list's lines are the window's, in the run's language.
void PrintLine(const messages::Message& line) {
  cli_support::Print(stderr, "%s\n", Said(line).c_str());
}

}  // namespace

int RunDump(const std::vector<std::string>& args) {
  const ParsedArgs parsed = ParseArgs(
      args,
      {{"--prefix", true}, {"--no-prefix", false}, {"--no-extra", false}, {"--output", true}});
  if (PrintHelpIfAsked(parsed, kHelp.c_str())) return kExitOk;
  if (parsed.operands.size() != 1) throw UsageError("dump takes exactly one folder");
  if (parsed.Has("--prefix") && parsed.Has("--no-prefix")) {
    throw UsageError("--prefix and --no-prefix exclude each other");
  }
  if (parsed.Has("--output") && parsed.Last("--output").empty()) {
    throw UsageError("--output needs a file name");
  }
  // In the system's own form, as the window takes its folder: the proposed prefix and the
  // paths printed are then the window's.
  const std::string folder = platform::NativePath(parsed.operands.front());

  DumpOptions options;
  options.dumpDir = folder;
  if (parsed.Has("--prefix")) {
    options.prefix = GameBytesFromArgument(parsed.Last("--prefix"), "--prefix");
  } else if (!parsed.Has("--no-prefix")) {
    // What the window's textures field holds when Tavrin is started with this folder; the
    // field stores its text as Windows-1251.
    options.prefix = Utf8ToCp1251(TexturesFolderForArgument(folder, platform::kPathSeparator));
  }
  options.extras = !parsed.Has("--no-extra");
  options.readAhead = true;  // the walk and the reads share the machine's cores
  options.outputPath = parsed.Has("--output")
                           ? parsed.Last("--output")
                           : platform::JoinPath(folder, dump_texts::kListFileName);

  if (!platform::IsFolder(folder)) {
    throw UsageError("'" + folder + "' is not a folder");
  }

  ProgressBar progress;
  int found = 0;
  DumpEvents events;
  events.onFound = [&](int count, const std::string&) {
    found = count;
    progress.Searching(count);
  };
  int done = 0;
  events.onRead = [&](int) { progress.Reading(++done, found); };
  events.onError = [&](int, const std::string& path, const messages::Messages& problems) {
    progress.Clear();
    // The window's line starts in English; in a Russian run the whole line is Russian.
    PrintLine(messages::Message(dump_texts::kFileErrorLine, path));
    PrintMessages(problems);
    progress.Reading(++done, found);
  };

  NameCollation collation;
  const DumpResult result = RunTextureDump(
      options, events,
      [&collation](std::string_view a, std::string_view b) { return collation.Compare(a, b); });
  progress.Clear();

  PrintLine(messages::Message(dump_texts::kFound, result.found));
  PrintLine(messages::Message(dump_texts::kRead, result.read));
  PrintLine(messages::Message(dump_texts::kErrors, result.errors));
  if (result.failure) {
    // The reason is a message of its own (the core's, or the library's words).
    PrintLine(messages::Message(dump_texts::kFailed, Said(*result.failure)));
    EndProcessNow(kExitFailed);
  }
  if (!result.written) {
    PrintLine(messages::Message(dump_texts::kWriteFailed, result.outputPath, result.writeError));
    EndProcessNow(kExitFailed);
  }
  PrintLine(messages::Message(dump_texts::kDone));
  // Nothing is left to do: the list, the result and the collation's cache go with the process.
  EndProcessNow(result.errors == 0 ? kExitOk : kExitFailed);
}
