// kelbrin-cli set and copy: new attribute records for many files, as Apply writes them.
#include <cstdio>

#include "byte_utils/ascii_case.h"
#include "commands.h"
#include "game_type_text.h"
#include "record_update.h"
#include "record_writes.h"
#include "sound_attributes.h"
#include "sound_head.h"
#include "sound_messages.h"

namespace kelbrin::cli {

namespace {

// Printed by PrintHelpIfAsked; the rules it states are enforced by InvalidForEveryFile and the
// per-file update, so the text must follow any change there.
constexpr const char* kSetHelp =
    "Usage: kelbrin-cli set FILE... [-r DIR]... [--type NAME|0xHEX] [--volume V] [--min-dist D]\n"
    "                       [--max-dist D] [--ai-dist D] [--backup[=new]] [--dry-run] [--verbose]\n"
    "\n"
    "Gives each file the values given, keeping its other values exactly. The record is\n"
    "validated as the window's Apply does (volume 0.0 to 2.0, distances at least 0.0, the\n"
    "maximum at least the minimum): a value no file could take is a usage error before any\n"
    "file is touched, one that only some files' other values refuse fails those files. A file\n"
    "without a record gets the default record first; the checksum is corrected; the file is\n"
    "replaced through a temporary file. A file whose record would not change and whose\n"
    "checksum is right is not written. Each file written or failed is printed with what\n"
    "changed (old -> new), then one summary line. -0 is stored as 0.\n"
    "\n"
    "  --type          a name of the sound type list (e.g. NPC_step) or its value (e.g. 0x20008000)\n"
    "  --backup        keep the original as FILE.bak first; an existing .bak is kept (and said so)\n"
    "  --backup=new    replace an existing .bak with the state just before this write\n"
    "  --dry-run       print what would be written, checking each file as a write would; write\n"
    "                  nothing\n"
    "  --verbose       also list the files that are left unchanged\n"
    "  -r DIR          also every *.ogg under DIR\n";

// Help for copy, which shares set's write options through kWriteRules and the same UpdateFiles
// run.
constexpr const char* kCopyHelp =
    "Usage: kelbrin-cli copy SRC DST... [-r DIR]... [--backup[=new]] [--dry-run] [--verbose]\n"
    "\n"
    "Gives every DST the attribute set of SRC (sound type, volume and the three distances),\n"
    "validated, written and reported as by 'kelbrin-cli set'; -r DIR adds every *.ogg under\n"
    "DIR to the DSTs. --backup, --dry-run and --verbose as for 'set'.\n";

// Anything ListedGameType does not accept, as a name or a value, ends the command as a usage error
// before any file is read.
uint32_t ParseGameType(const std::string& text) {
  if (const std::optional<uint32_t> listed = ListedGameType(text)) return *listed;
  throw UsageError("--type: '" + text + "' is not a sound type of the list");
}

// A number the window could never read is a mistake of the command line; whether a readable
// number is in range is checked against every file at once, then per file. A zero ("-0"
// too, read as 0) is said "0" in the run's lines.
std::optional<std::string> NumberOption(const ParsedArgs& parsed, const char* name) {
  // An absent option stays empty, so each file keeps its own value for that field.
  if (!parsed.Has(name)) return std::nullopt;
  const std::string text = parsed.Last(name);
  const std::optional<float> value = ParseAttrNumber(text, NumberFormat{});
  if (!value) throw UsageError(std::string(name) + ": " + TextOf(messages::Message(kFloatNotValid)));
  // Any zero compares equal to 0.0f, including '-0', so it becomes the text "0"; this is how -0
  // ends up stored as 0.
  if (*value == 0.0f) return "0";
  // Other values keep the text exactly as typed, both for the validation of each file and for the
  // report lines.
  return text;
}

// Shared by set and copy so that both accept the same write options; the entries are passed one by
// one into each ParseArgs list.
constexpr OptionRule kWriteRules[] = {
    {"--backup", false, false, true}, {"--dry-run", false}, {"--verbose", false}};

}  // namespace

int RunSet(const std::vector<std::string>& args) {
  const ParsedArgs parsed = ParseArgs(args, {{"--type", true},
                                             {"--volume", true},
                                             {"--min-dist", true},
                                             {"--max-dist", true},
                                             {"--ai-dist", true},
                                             kWriteRules[0],
                                             kWriteRules[1],
                                             kWriteRules[2],
                                             {"-r", true, true}});
  // Help is handled before any value is interpreted, so --help works even alongside values that
  // would fail.
  if (PrintHelpIfAsked(parsed, kSetHelp)) return kExitOk;
  const WriteOptions options = WriteOptionsOf(parsed);
  RecordChanges changes;
  if (parsed.Has("--type")) changes.GameType = ParseGameType(parsed.Last("--type"));
  changes.BaseValue = NumberOption(parsed, "--volume");
  changes.MinDist = NumberOption(parsed, "--min-dist");
  changes.MaxDist = NumberOption(parsed, "--max-dist");
  changes.MaxAIDist = NumberOption(parsed, "--ai-dist");
  // Checked before any file is listed, so a volume of 3 stops the command as a usage error with
  // nothing touched.
  if (const auto invalid = InvalidForEveryFile(changes, true)) throw UsageError(*invalid);
  const std::vector<std::string> files = SoundFilesOf(parsed, parsed.operands);
  return UpdateFiles(files, changes, options);
}

int RunCopy(const std::vector<std::string>& args) {
  const ParsedArgs parsed = ParseArgs(
      args, {kWriteRules[0], kWriteRules[1], kWriteRules[2], {"-r", true, true}});
  if (PrintHelpIfAsked(parsed, kCopyHelp)) return kExitOk;
  const WriteOptions options = WriteOptionsOf(parsed);
  // The first operand is the source; the remaining operands, plus the files under any -r
  // directories, are the targets.
  if (parsed.operands.empty()) throw UsageError("copy needs a source file and targets");
  const std::string& source = parsed.operands.front();
  const std::vector<std::string> targets(parsed.operands.begin() + 1, parsed.operands.end());
  // With -r alone, the targets may come only from directories.
  if (targets.empty() && !parsed.Has("-r")) throw UsageError("copy needs at least one target");
  const std::vector<std::string> files = SoundFilesOf(parsed, targets);

  // Only the source's head is read, and any problem with it ends the command before any target is
  // touched.
  const SoundHead head = LoadSoundHead(source);
  // A source whose record would only be inserted has nothing to copy; a refused source (None)
  // reports its refusal text instead.
  if (head.Analysis.Record != RecordSource::Found) {
    ReportProblem(source, head.Analysis.Record == RecordSource::None
                              ? RefusalOf(head.Analysis)
                              : std::string("The file has no attribute record to copy."));
    return kExitFailed;
  }
  // Exact float texts, so every target gets the source's values to the bit.
  const RecordChanges changes = ChangesToMatch(head.Analysis.Attributes);
  // Values are named as columns, since the user typed no option. A source holding out-of-range
  // values fails with exit status 1, not a usage error.
  if (const auto invalid = InvalidForEveryFile(changes, false)) {
    ReportProblem(source, *invalid + "; nothing is copied");
    return kExitFailed;
  }
  return UpdateFiles(files, changes, options);
}

}  // namespace kelbrin::cli
