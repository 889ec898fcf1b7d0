// kelbrin-cli check and fix: wrong checksums and missing records, found and repaired.
#include <cstdio>

#include "cli_support/check_report.h"
#include "cli_support/printed_text.h"
#include "commands.h"
#include "record_update.h"
#include "record_writes.h"
#include "platform/path_kind.h"
#include "sound_check.h"
#include "sound_file.h"
#include "sound_file_stream.h"
#include "sound_head.h"

namespace kelbrin::cli {

namespace {

// Printed as is when help is asked for. The codes listed at its end are the ones that --codes
// filters on.
constexpr const char* kCheckHelp =
    "Usage: kelbrin-cli check [-r DIR]... FILE... [--base GAMEDATA] [--codes CODE,...] [--json]\n"
    "                         [--output TABLE.csv]\n"
    "\n"
    "Checks each sound against the rules the game's engine applies when it loads it. Only the\n"
    "head of each file is read. Today's three findings keep their own lines: a wrong comment\n"
    "page checksum, a missing attribute record, a file the window would refuse (with its\n"
    "report); every other problem is one line \"path: code (severity): message\", where\n"
    "severity is crash (the game stops: the engine's message ends the line), wrong in game or\n"
    "note. Then one summary line (\"N files: P with problems, R right\"), and when the rules\n"
    "found anything, a count per severity. Exit status 1 when there is a wrong checksum, a\n"
    "missing record, a refused file or a problem that stops the game.\n"
    "\n"
    "  --base GAMEDATA  taken for the sake of one command line for both tools: a sound names\n"
    "                   no other file (the base game's packed archives are never read)\n"
    "  --codes LIST     only these checks (comma-separated codes)\n"
    "  --json           one JSON array of {\"path\", \"code\", \"severity\", \"message\"},\n"
    "                   every finding included\n"
    "  --output FILE    also write the findings as a CSV table\n"
    "\n"
    "Codes: unreadable, checksum, record-missing, max-distance, sample-rate, stereo.\n";

constexpr const char* kFixHelp =
    "Usage: kelbrin-cli fix [--backup[=new]] [--dry-run] [--verbose] [-r DIR]... FILE...\n"
    "\n"
    "Corrects wrong comment page checksums and inserts the default record where it is\n"
    "missing; files that are already right are not rewritten. One line per file written or\n"
    "failed, then one summary line. --backup, --dry-run and --verbose as for 'set'.\n";

}  // namespace

namespace {

// The findings check has always printed in words of its own.
bool IsLegacyFinding(const messages::Problem& problem) {
  // Only these three codes are printed in their own words and make the exit status 1 directly;
  // every other code is left to the report.
  return problem.code == "unreadable" || problem.code == "checksum" ||
         problem.code == "record-missing";
}

void PrintLegacyFinding(const std::string& path, const messages::Problem& problem) {
  // A missing record has fixed wording; the other two print their message in English.
  if (problem.code == "record-missing") {
    ReportDone(path, "no attribute record");
  } else {
    ReportDone(path, messages::Render(problem.message, messages::Language::kEnglish));
  }
}

}  // namespace

int RunCheck(const std::vector<std::string>& args) {
  const ParsedArgs parsed = ParseArgs(args, {{"-r", true, true},
                                             {"--base", true},
                                             {"--codes", true, true},
                                             {"--json", false},
                                             {"--output", true}});
  if (PrintHelpIfAsked(parsed, kCheckHelp)) return kExitOk;
  // --base is only checked to be a folder, because no sound is read from it.
  if (parsed.Has("--base") && !platform::IsFolder(parsed.Last("--base"))) {
    throw UsageError("'" + parsed.Last("--base") + "' is not a folder");
  }
  // The report is given every known code, so Wants can filter by --codes; it also gathers the
  // findings for JSON and CSV output.
  cli_support::CheckReport report(parsed, SoundCheckCodes(), messages::Language::kEnglish);
  const bool json = parsed.Has("--json");
  int status = kExitOk;
  int files = 0, withProblems = 0;
  bool ruleFound = false;
  // A single reader serves every file in the loop.
  SoundHeadReader reader;
  SoundFileStream paths(parsed, parsed.operands);
  for (std::string path; paths.Next(path);) {
    const SoundHead head = reader.Load(path);
    ++files;
    report.Count();
    messages::Problems legacy, rules;
    // Findings that --codes excludes are dropped before they are counted anywhere.
    for (messages::Problem& problem : CheckSound(head.Analysis)) {
      if (!report.Wants(problem.code)) continue;
      (IsLegacyFinding(problem) ? legacy : rules).push_back(std::move(problem));
    }
    // A file counts once however many findings it has.
    if (!legacy.empty() || !rules.empty()) ++withProblems;
    // Rule findings affect the status only through report.Finish, according to their severity.
    if (!legacy.empty()) status = kExitFailed;
    ruleFound = ruleFound || !rules.empty();
    // With --json the legacy lines are not printed; they reach the output through report.Add like
    // the others.
    if (!json) {
      for (const messages::Problem& problem : legacy) PrintLegacyFinding(path, problem);
    }
    report.Add(path, legacy, false);
    report.Add(path, rules);
  }
  if (!json) {
    // For example, 5 files with 2 having findings print "5 files: 2 with problems, 3 right".
    cli_support::Print(stdout, "%d files: %d with problems, %d right\n", files, withProblems,
                       files - withProblems);
  }
  // Finish is told whether any rule finding occurred, and any status it returns other than OK
  // fails the run.
  if (report.Finish(ruleFound) != kExitOk) status = kExitFailed;
  // A path the stream could not walk fails the run even when every file read was clean.
  return paths.Failed() ? kExitFailed : status;
}

int RunFix(const std::vector<std::string>& args) {
  const ParsedArgs parsed = ParseArgs(args, {{"--backup", false, false, true},
                                             {"--dry-run", false},
                                             {"--verbose", false},
                                             {"-r", true, true}});
  if (PrintHelpIfAsked(parsed, kFixHelp)) return kExitOk;
  // Unlike check, fix collects every file before it starts, through SoundFilesOf.
  const WriteOptions options = WriteOptionsOf(parsed);
  // The record as found (or the default one inserted), with the checksum made right.
  return UpdateFiles(SoundFilesOf(parsed, parsed.operands), std::nullopt, options);
}

}  // namespace kelbrin::cli
