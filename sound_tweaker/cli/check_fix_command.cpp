// kelbrin-cli check and fix: wrong checksums and missing records, found and repaired.
#include <cstdio>

#include "byte_utils/hex_text.h"
#include "cli_support/printed_text.h"
#include "commands.h"
#include "record_update.h"
#include "record_writes.h"
#include "sound_file.h"
#include "sound_file_stream.h"
#include "sound_head.h"

namespace kelbrin::cli {

namespace {

constexpr const char* kCheckHelp =
    "Usage: kelbrin-cli check [-r DIR]... FILE...\n"
    "\n"
    "One line on stdout per problem: a wrong comment page checksum, a missing attribute\n"
    "record, or a file the window would refuse (with its report). Only the head of each file\n"
    "is read, then one summary line (\"N files: P with problems, R right\"). Exit status 1\n"
    "when there is any problem.\n";

constexpr const char* kFixHelp =
    "Usage: kelbrin-cli fix [--backup[=new]] [--dry-run] [--verbose] [-r DIR]... FILE...\n"
    "\n"
    "Corrects wrong comment page checksums and inserts the default record where it is\n"
    "missing; files that are already right are not rewritten. One line per file written or\n"
    "failed, then one summary line. --backup, --dry-run and --verbose as for 'set'.\n";

}  // namespace

int RunCheck(const std::vector<std::string>& args) {
  const ParsedArgs parsed = ParseArgs(args, {{"-r", true, true}});
  if (PrintHelpIfAsked(parsed, kCheckHelp)) return kExitOk;
  int status = kExitOk;
  int files = 0, withProblems = 0;
  SoundHeadReader reader;
  SoundFileStream paths(parsed, parsed.operands);
  for (std::string path; paths.Next(path);) {
    const SoundHead head = reader.Load(path);
    const SoundLoadResult& result = head.Analysis;
    ++files;
    if (result.Record == RecordSource::None || result.CrcMismatch ||
        result.Record == RecordSource::Inserted) {
      ++withProblems;
    }
    if (result.Record == RecordSource::None) {
      ReportDone(path, "refused: " + RefusalOf(result));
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
  cli_support::Print(stdout, "%d files: %d with problems, %d right\n", files, withProblems,
                     files - withProblems);
  return paths.Failed() ? kExitFailed : status;
}

int RunFix(const std::vector<std::string>& args) {
  const ParsedArgs parsed = ParseArgs(args, {{"--backup", false, false, true},
                                             {"--dry-run", false},
                                             {"--verbose", false},
                                             {"-r", true, true}});
  if (PrintHelpIfAsked(parsed, kFixHelp)) return kExitOk;
  const WriteOptions options = WriteOptionsOf(parsed);
  // The record as found (or the default one inserted), with the checksum made right.
  return UpdateFiles(SoundFilesOf(parsed, parsed.operands), std::nullopt, options);
}

}  // namespace kelbrin::cli
