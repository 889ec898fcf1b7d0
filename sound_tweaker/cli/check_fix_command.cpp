// kelbrin-cli check and fix: wrong checksums and missing records, found and repaired.
#include <cstdio>

#include "byte_utils/hex_text.h"
#include "commands.h"
#include "record_update.h"
#include "sound_file.h"
#include "sound_head.h"

namespace kelbrin::cli {

namespace {

constexpr const char* kCheckHelp =
    "Usage: kelbrin-cli check [-r DIR]... FILE...\n"
    "\n"
    "One line on stdout per problem: a wrong comment page checksum, a missing attribute\n"
    "record, or a file the window would refuse (with its report). Only the head of each file\n"
    "is read. Exit status 1 when there is any problem.\n";

constexpr const char* kFixHelp =
    "Usage: kelbrin-cli fix [--backup] [-r DIR]... FILE...\n"
    "\n"
    "Corrects wrong comment page checksums and inserts the default record where it is\n"
    "missing; files that are already right are not rewritten. With --backup the original is\n"
    "kept as FILE.bak first (an existing .bak is never replaced).\n";

}  // namespace

int RunCheck(const std::vector<std::string>& args) {
  const ParsedArgs parsed = ParseArgs(args, {{"-r", true}});
  if (PrintHelpIfAsked(parsed, kCheckHelp)) return kExitOk;
  int status = kExitOk;
  SoundHeadReader reader;
  for (const std::string& path : SoundFilesOf(parsed, parsed.operands)) {
    const SoundHead head = reader.Load(path);
    const SoundLoadResult& result = head.Analysis;
    if (result.Record == RecordSource::None) {
      ReportDone(path, "refused: " + result.AttrStatus);
      status = kExitFailed;
      continue;
    }
    if (result.CrcMismatch) {
      ReportDone(path, "wrong checksum: " + byte_utils::HexU32(result.Facts.StoredCrc.value_or(0)) +
                           " (File), " + byte_utils::HexU32(result.Facts.ComputedCrc.value_or(0)) +
                           " (Calculated)");
      status = kExitFailed;
    }
    if (result.Record == RecordSource::Inserted) {
      ReportDone(path, "no attribute record");
      status = kExitFailed;
    }
  }
  return status;
}

int RunFix(const std::vector<std::string>& args) {
  const ParsedArgs parsed = ParseArgs(args, {{"--backup", false}, {"-r", true}});
  if (PrintHelpIfAsked(parsed, kFixHelp)) return kExitOk;
  int status = kExitOk;
  for (const std::string& path : SoundFilesOf(parsed, parsed.operands)) {
    // The record as found (or the default one inserted), with the checksum made right.
    const RecordUpdateResult result = UpdateRecordFile(path, std::nullopt, parsed.Has("--backup"));
    switch (result.Outcome) {
      case UpdateOutcome::Refused:
        ReportProblem(path, result.Message);
        status = kExitFailed;
        break;
      case UpdateOutcome::Unchanged:
        ReportDone(path, "already right; not written");
        break;
      case UpdateOutcome::Written: {
        const char* what =
            result.Record == RecordSource::Inserted ? "record inserted" : "checksum corrected";
        ReportDone(path, std::string(what) + "; " + result.Message.substr(1));
        break;
      }
    }
  }
  return status;
}

}  // namespace kelbrin::cli
