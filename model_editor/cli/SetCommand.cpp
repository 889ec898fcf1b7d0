// tavrin-cli set: edit one model's strings and write it back, as F5 does in the window.
#include <algorithm>
#include <charconv>
#include <cstdio>
#include <optional>
#include <string>

#include "Commands.h"
#include "Language.h"
#include "ModelEdits.h"
#include "ModelProperties.h"
#include "cli_support/batch_report.h"
#include "model_editor/core/EnteredText.h"
#include "cli_support/printed_text.h"

namespace {

constexpr const char* kHelp =
    "Usage: tavrin-cli set FILE [--source-file S] [--build-name S] [--create-name S]\n"
    "                           [--modif-name S] [--texture I=NAME]... [--shader I=NAME]...\n"
    "                           [--userdata TEXT|@FILE] [--lod REF] [--motion-refs A,B,...]\n"
    "                           [--add-motion-ref NAME]... [--remove-motion-ref NAME]...\n"
    "                           [--dry-run] [--verbose]\n"
    "       tavrin-cli set [-r DIR]... [FILE...] --replace-motion-ref OLD=NEW [--dry-run]\n"
    "                           [--verbose]\n"
    "\n"
    "Loads the model, applies the given values and writes it back in place (through a\n"
    "temporary file, so a failed write leaves the old file). I is the child's index, from 0.\n"
    "Text is taken as UTF-8 and stored as Windows-1251; a character the code page lacks, a\n"
    "control character (U+0000 to U+001F), a space at either end of a texture, shader, LOD\n"
    "or motion reference name, an index the model does not have or given twice to one\n"
    "option, or no value to set at all is a usage error and nothing is written. A model that\n"
    "already holds every value is not written. Prints what changed (old -> new) with the\n"
    "outcome of the write, then one summary line.\n"
    "\n"
    "The user data (@FILE: the file's text), the LOD reference and the motion references live\n"
    "in chunks of their own; an empty value removes its chunk, and no other chunk changes.\n"
    "The user data's line breaks are stored as CR LF, as the game writes them (bare LF where\n"
    "the model's own user data has those).\n"
    "--motion-refs replaces the whole list; --add-motion-ref appends a name the list lacks;\n"
    "--remove-motion-ref removes a name, and a name the model does not have is an error\n"
    "(both letter case aside). A model whose chunks cannot be read is reported and not\n"
    "written.\n"
    "\n"
    "--replace-motion-ref OLD=NEW changes the motion reference OLD (letter case aside) into\n"
    "NEW in every model given and under each DIR (where the list already names NEW, OLD is\n"
    "dropped instead); models without OLD are left alone.\n"
    "\n"
    "  --dry-run   print what would change; nothing is written\n"
    "  --verbose   also say when a model is left unchanged\n";

// This checks the raw argument before any model is loaded. A ',' is refused because commas
// separate the names of --motion-refs.
void RequireStorableName(const std::string& option, const std::string& name) {
  if (name.empty()) throw UsageError(option + " needs a name");
  if (name.find(',') != std::string::npos) throw UsageError(option + ": a name holds no ','");
}

// The whole list text is converted first and then split. MotionRefsFromText gives nothing when two
// commas have no name between them, and each name is then tested for a blank at either end. RunSet
// calls this once before loading, only to catch mistakes, and EditedMotionRefs calls it again to
// take the names.
std::vector<std::string> MotionRefsOption(const ParsedArgs& parsed) {
  const std::string text = GameBytesFromArgument(parsed.Last("--motion-refs"), "--motion-refs");
  std::optional<std::vector<std::string>> names = MotionRefsFromText(text);
  if (!names) throw UsageError("--motion-refs: an empty name between commas");
  for (const std::string& name : *names) {
    if (HasBlankAtEnd(name)) throw UsageError(BlankAtEndText("--motion-refs"));
  }
  return *names;
}

// The motion references once the list options are applied to the model's `current` ones;
// false when a name to remove is not there.
bool EditedMotionRefs(const ParsedArgs& parsed, const std::string& path,
                      std::vector<std::string> current, std::vector<std::string>& out) {
  // The steps always run as replace, then add, then remove, whatever order they came in on the
  // command line. For example, a model holding A,B with --motion-refs C --add-motion-ref D
  // --remove-motion-ref C ends with D.
  if (parsed.Has("--motion-refs")) current = MotionRefsOption(parsed);
  for (const std::string& value : parsed.All("--add-motion-ref")) {
    const std::string name = GameNameFromArgument(value, "--add-motion-ref");
    // A name held in other letter case is there already.
    if (std::none_of(current.begin(), current.end(),
                     [&](const std::string& held) { return SameMotionRef(held, name); })) {
      current.push_back(name);
    }
  }
  for (const std::string& value : parsed.All("--remove-motion-ref")) {
    const std::string name = GameBytesFromArgument(value, "--remove-motion-ref");
    const auto it = std::find_if(current.begin(), current.end(), [&](const std::string& held) {
      return SameMotionRef(held, name);
    });
    // The message quotes the name as typed. Returning false makes RunSet report the model as
    // failed and write nothing.
    if (it == current.end()) {
      cli_support::Print(
          stderr, "%s\n",
          Frame(path + ": the model has no motion reference '" + value + "'").c_str());
      return false;
    }
    // Only the first held name that matches is removed.
    current.erase(it);
  }
  // `out` is assigned only on success.
  out = std::move(current);
  return true;
}

// The value splits at its first '=', so a name may hold '=' itself. For example, "2=a=b" gives
// child 2 the name "a=b".
ChildEdit ParseChildEdit(const std::string& option, const std::string& value) {
  const std::size_t equals = value.find('=');
  if (equals == std::string::npos || equals == 0) {
    throw UsageError(option + " wants INDEX=NAME, got '" + value + "'");
  }
  ChildEdit edit;
  const char* first = value.data();
  const char* last = value.data() + equals;
  const auto [end, error] = std::from_chars(first, last, edit.index);
  // from_chars refuses a leading '+' or a trailing character such as in "2x". "-1" parses but is
  // then refused. The upper bound is checked in CheckIndices once the model's child count is
  // known.
  if (error != std::errc() || end != last || edit.index < 0) {
    throw UsageError(option + ": '" + value.substr(0, equals) + "' is not a child index");
  }
  edit.bytes = GameNameFromArgument(value.substr(equals + 1), option);
  return edit;
}

// The edits of one of the child options, each child once: of two values for one child, which
// was meant?
std::vector<ChildEdit> ChildEdits(const ParsedArgs& parsed, const std::string& option) {
  // For example, --texture 1=a --texture 1=b is a usage error, and it is raised before any load.
  std::vector<ChildEdit> edits;
  for (const std::string& value : parsed.All(option)) {
    ChildEdit edit = ParseChildEdit(option, value);
    for (const ChildEdit& earlier : edits) {
      if (earlier.index == edit.index) {
        throw UsageError(option + ": child " + std::to_string(edit.index) + " is given twice");
      }
    }
    edits.push_back(std::move(edit));
  }
  return edits;
}

// No value means the option was not given, while an empty string means it was given empty.
// ModelEdits can keep these two cases apart.
std::optional<std::string> StringOption(const ParsedArgs& parsed, const char* name) {
  if (!parsed.Has(name)) return std::nullopt;
  return GameBytesFromArgument(parsed.Last(name), name);
}

// This runs after loading but throws before WriteEdits, so a bad index leaves the file unwritten.
void CheckIndices(const std::vector<ChildEdit>& edits, const char* option, int childCount) {
  for (const ChildEdit& edit : edits) {
    if (const auto missing = MissingChildText(edit.index, childCount)) {
      throw UsageError(std::string(option) + ": " + *missing);
    }
  }
}

}  // namespace

int RunSet(const std::vector<std::string>& args) {
  const ParsedArgs parsed = ParseArgs(args, {{"--source-file", true},
                                             {"--build-name", true},
                                             {"--create-name", true},
                                             {"--modif-name", true},
                                             {"--texture", true, true},
                                             {"--shader", true, true},
                                             {"--userdata", true},
                                             {"--lod", true},
                                             {"--motion-refs", true},
                                             {"--add-motion-ref", true, true},
                                             {"--remove-motion-ref", true, true},
                                             {"--replace-motion-ref", true},
                                             {"--dry-run", false},
                                             {"--verbose", false},
                                             {"-r", true, true}});
  if (PrintHelpIfAsked(parsed, kHelp)) return kExitOk;
  // Replacing goes first because it takes many files and -r, which the one-file form below
  // refuses.
  if (parsed.Has("--replace-motion-ref")) return RunReplaceMotionRef(parsed);
  if (parsed.Has("-r")) throw UsageError("-r goes with --replace-motion-ref");
  if (parsed.operands.size() != 1) throw UsageError("set takes exactly one model file");
  const std::string& path = parsed.operands.front();

  ModelEdits edits;
  edits.sourceFile = StringOption(parsed, "--source-file");
  edits.buildName = StringOption(parsed, "--build-name");
  edits.createName = StringOption(parsed, "--create-name");
  edits.modifName = StringOption(parsed, "--modif-name");
  edits.textures = ChildEdits(parsed, "--texture");
  edits.shaders = ChildEdits(parsed, "--shader");
  if (parsed.Has("--userdata")) edits.userData = UserDataArgument(parsed.Last("--userdata"));
  if (parsed.Has("--lod")) {
    edits.lodReference = GameNameFromArgument(parsed.Last("--lod"), "--lod");
    if (LodReferenceProblem(*edits.lodReference)) {
      throw UsageError("--lod: a reference holds no line break");
    }
  }
  // The result is thrown away. The call is here only to raise a usage error before anything is
  // read.
  if (parsed.Has("--motion-refs")) MotionRefsOption(parsed);  // a mistake is found before loading
  for (const char* option : {"--add-motion-ref", "--remove-motion-ref"}) {
    for (const std::string& value : parsed.All(option)) RequireStorableName(option, value);
  }
  // The list options are not in `edits` yet, so they count separately toward "nothing to set".
  const bool listEdited = parsed.Has("--motion-refs") || parsed.Has("--add-motion-ref") ||
                          parsed.Has("--remove-motion-ref");
  if (edits.Empty() && !listEdited) throw UsageError("nothing to set");

  cli_support::BatchReport report("models", parsed.Has("--dry-run"), parsed.Has("--verbose"));
  TOGFFile model;
  report.PutBackOldBytes(path, Frame);
  ReadForEdit read;
  if (!LoadModel(path, model, read)) {
    report.Failed(path, Frame("not written"));
    return report.Finish(Frame);
  }
  // The property chunks are read only when a value depends on them. The list edits start from the
  // model's current references, and the user data takes the model's line breaks.
  if (listEdited || edits.userData || edits.lodReference) {
    // Chunks that cannot be read are a reading failure, whichever of their values is set.
    ROgfProperties properties;
    std::vector<std::string> refs;
    if (!ReadModelProperties(path, model, properties) ||
        (listEdited && !EditedMotionRefs(parsed, path, properties.MotionRefs, refs))) {
      report.Failed(path, Frame("not written"));
      return report.Finish(Frame);
    }
    if (listEdited) edits.motionRefs = std::move(refs);
    // CR LF is used unless the model's own user data has bare LF, as the help describes.
    if (edits.userData) edits.userData = UserDataLineBreaks(*edits.userData, properties.UserData);
  }
  // A bad child index is caught here, after the load and before any write.
  CheckIndices(edits.textures, "--texture", model.ChildCount());
  CheckIndices(edits.shaders, "--shader", model.ChildCount());
  WriteEdits(report, path, model, edits, read);
  return report.Finish(Frame);
}
