#pragma once
// The subcommands of kelbrin-cli. Each takes the arguments after its name and returns the exit
// status; a command-line mistake is thrown as UsageError.
#include <string>
#include <vector>

#include "cli_support/parsed_args.h"

namespace kelbrin::cli {

// The shared command-line vocabulary (ParseArgs, UsageError, exit codes), unqualified.
using namespace cli_support;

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

// A text of the core without the blank most of them begin with.
std::string WithoutLeadingBlank(const std::string& text);

// Prints "<path>: <text>" on stderr; texts of the core begin with a blank, which is dropped.
void ReportProblem(const std::string& path, const std::string& text);
// The same on stdout.
void ReportDone(const std::string& path, const std::string& text);

}  // namespace kelbrin::cli
