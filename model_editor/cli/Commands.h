#pragma once
// The subcommands of tavrin-cli. Each takes the arguments after its name and returns the exit
// status; a command-line mistake is thrown as UsageError.
#include <string>
#include <string_view>
#include <vector>

#include "cli_support/parsed_args.h"

// The commands use the shared command-line vocabulary (ParseArgs, UsageError, exit codes)
// unqualified; this header is private to the program.
using namespace cli_support;

int RunShow(const std::vector<std::string>& args);
int RunSet(const std::vector<std::string>& args);
int RunDump(const std::vector<std::string>& args);
int RunRetexture(const std::vector<std::string>& args);

// Command-line text (UTF-8) as the game's Windows-1251 bytes; `what` names the value in the
// usage error thrown for a character the code page cannot hold.
std::string GameBytesFromArgument(std::string_view utf8, std::string_view what);

// Prints the message log to stderr, one line per log line.
void PrintLog(const std::string& log);
