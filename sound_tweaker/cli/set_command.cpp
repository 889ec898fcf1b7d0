// kelbrin-cli set and copy: new attribute records for many files, as Apply writes them.
#include <cstdio>

#include "byte_utils/ascii_case.h"
#include "commands.h"
#include "game_type_text.h"
#include "record_update.h"
#include "sound_attributes.h"
#include "sound_head.h"

namespace kelbrin::cli {

namespace {

constexpr const char* kSetHelp =
    "Usage: kelbrin-cli set FILE... [-r DIR]... [--type NAME|0xHEX] [--volume V] [--min-dist D]\n"
    "                       [--max-dist D] [--ai-dist D] [--backup]\n"
    "\n"
    "Gives each file the values given, keeping its other values exactly. The record is\n"
    "validated as the window's Apply does (volume 0.0 to 2.0, distances at least 0.0, the\n"
    "maximum at least the minimum); a file without a record gets the default record first;\n"
    "the checksum is corrected; the file is replaced through a temporary file. A file whose\n"
    "record would not change and whose checksum is right is not written.\n"
    "\n"
    "  --type      a name of the sound type list (e.g. NPC_step) or its value (e.g. 0x20008000)\n"
    "  --backup    keep the original as FILE.bak first (an existing .bak is never replaced)\n"
    "  -r DIR      also every *.ogg under DIR\n";

constexpr const char* kCopyHelp =
    "Usage: kelbrin-cli copy SRC DST... [-r DIR]... [--backup]\n"
    "\n"
    "Gives every DST the attribute set of SRC (sound type, volume and the three distances),\n"
    "validated and written as by 'kelbrin-cli set'. With --backup each DST is kept as\n"
    "DST.bak first; -r DIR adds every *.ogg under DIR to the DSTs.\n";

uint32_t ParseGameType(const std::string& text) {
  if (const std::optional<uint32_t> listed = ListedGameType(text)) return *listed;
  throw UsageError("--type: '" + text + "' is not a sound type of the list");
}

// A number the window could never read is a mistake of the command line; whether a readable
// number is in range is checked per file, with the window's messages.
std::optional<std::string> NumberOption(const ParsedArgs& parsed, const char* name) {
  if (!parsed.Has(name)) return std::nullopt;
  const std::string text = parsed.Last(name);
  if (!ParseAttrNumber(text, NumberFormat{})) {
    throw UsageError(std::string(name) + ":" + kFloatNotValidText);
  }
  return text;
}

const char* OptionOf(AttrField field) {
  switch (field) {
    case AttrField::BaseValue:
      return "--volume";
    case AttrField::MinDist:
      return "--min-dist";
    case AttrField::MaxDist:
      return "--max-dist";
    case AttrField::MaxAIDist:
      return "--ai-dist";
  }
  return "";
}

int UpdateAll(const std::vector<std::string>& files, const RecordChanges& changes, bool backup) {
  int status = kExitOk;
  for (const std::string& path : files) {
    const RecordUpdateResult result = UpdateRecordFile(path, changes, backup);
    if (result.Outcome == UpdateOutcome::Refused) {
      const std::string option =
          result.InvalidField ? std::string(OptionOf(*result.InvalidField)) + ":" : "";
      ReportProblem(path, option + result.Message);
      status = kExitFailed;
    } else {
      ReportDone(path, result.Message);
    }
  }
  return status;
}

}  // namespace

int RunSet(const std::vector<std::string>& args) {
  const ParsedArgs parsed = ParseArgs(args, {{"--type", true},
                                             {"--volume", true},
                                             {"--min-dist", true},
                                             {"--max-dist", true},
                                             {"--ai-dist", true},
                                             {"--backup", false},
                                             {"-r", true}});
  if (PrintHelpIfAsked(parsed, kSetHelp)) return kExitOk;
  RecordChanges changes;
  if (parsed.Has("--type")) changes.GameType = ParseGameType(parsed.Last("--type"));
  changes.BaseValue = NumberOption(parsed, "--volume");
  changes.MinDist = NumberOption(parsed, "--min-dist");
  changes.MaxDist = NumberOption(parsed, "--max-dist");
  changes.MaxAIDist = NumberOption(parsed, "--ai-dist");
  const std::vector<std::string> files = SoundFilesOf(parsed, parsed.operands);
  return UpdateAll(files, changes, parsed.Has("--backup"));
}

int RunCopy(const std::vector<std::string>& args) {
  const ParsedArgs parsed = ParseArgs(args, {{"--backup", false}, {"-r", true}});
  if (PrintHelpIfAsked(parsed, kCopyHelp)) return kExitOk;
  if (parsed.operands.empty()) throw UsageError("copy needs a source file and targets");
  const std::string& source = parsed.operands.front();
  const std::vector<std::string> targets(parsed.operands.begin() + 1, parsed.operands.end());
  if (targets.empty() && !parsed.Has("-r")) throw UsageError("copy needs at least one target");
  const std::vector<std::string> files = SoundFilesOf(parsed, targets);

  const SoundHead head = LoadSoundHead(source);
  if (head.Analysis.Record != RecordSource::Found) {
    ReportProblem(source, head.Analysis.Record == RecordSource::None
                              ? head.Analysis.AttrStatus
                              : std::string("The file has no attribute record to copy."));
    return kExitFailed;
  }
  return UpdateAll(files, ChangesToMatch(head.Analysis.Attributes), parsed.Has("--backup"));
}

}  // namespace kelbrin::cli
