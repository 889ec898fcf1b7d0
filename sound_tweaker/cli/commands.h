#pragma once
// The subcommands of kelbrin-cli. Each takes the arguments after its name and returns the exit
// status; a command-line mistake is thrown as UsageError.
#include <string>
#include <vector>

#include "cli_support/parsed_args.h"
#include "sound_file.h"

namespace kelbrin::cli {

// The shared command-line vocabulary, unqualified.
using cli_support::kExitFailed;
using cli_support::kExitOk;
using cli_support::kExitUsage;
using cli_support::OptionRule;
using cli_support::ParseArgs;
using cli_support::ParsedArgs;
using cli_support::PrintHelpIfAsked;
using cli_support::UsageError;

int RunShow(const std::vector<std::string>& args);
int RunSet(const std::vector<std::string>& args);
int RunCheck(const std::vector<std::string>& args);
int RunFix(const std::vector<std::string>& args);
int RunCopy(const std::vector<std::string>& args);
int RunExport(const std::vector<std::string>& args);
int RunImport(const std::vector<std::string>& args);

// The sound files a command works on: the operands, then every *.ogg (any letter case) under
// each folder given with -r, sorted, hidden entries skipped; a folder that cannot be listed
// is reported on stderr. Throws UsageError as CheckSoundFolders does. show, check and export
// take the same files from a SoundFileStream instead, which walks while they read.
std::vector<std::string> SoundFilesOf(const ParsedArgs& parsed,
                                      const std::vector<std::string>& operands);
// Throws UsageError when a -r value is not a folder or when no file and no folder were given.
void CheckSoundFolders(const std::vector<std::string>& folders,
                       const std::vector<std::string>& operands);

// Prints "<path>: <text>" on stderr.
void ReportProblem(const std::string& path, const std::string& text);
// The same on stdout.
void ReportDone(const std::string& path, const std::string& text);
// What a load that found no record says about it.
std::string RefusalOf(const SoundLoadResult& loaded);

}  // namespace kelbrin::cli
