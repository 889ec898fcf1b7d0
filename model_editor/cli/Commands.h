#pragma once
// The subcommands of tavrin-cli. Each takes the arguments after its name and returns the exit
// status; a command-line mistake is thrown as UsageError.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cli_support/parsed_args.h"
#include "messages/message.h"
#include "model_editor/core/Cp1251.h"

// The commands use the shared command-line vocabulary (ParseArgs, UsageError, exit codes)
// unqualified; this header is private to the program.
using cli_support::kExitFailed;
using cli_support::kExitOk;
using cli_support::ParseArgs;
using cli_support::ParsedArgs;
using cli_support::PrintHelpIfAsked;
using cli_support::UsageError;

int RunShow(const std::vector<std::string>& args);
int RunSet(const std::vector<std::string>& args);
int RunDump(const std::vector<std::string>& args);
int RunRetexture(const std::vector<std::string>& args);
int RunExport(const std::vector<std::string>& args);
int RunImport(const std::vector<std::string>& args);
int RunMissingTextures(const std::vector<std::string>& args);
int RunRender(const std::vector<std::string>& args);
int RunCheck(const std::vector<std::string>& args);
// set --replace-motion-ref OLD=NEW over many models (set's own arguments, already parsed).
int RunReplaceMotionRef(const ParsedArgs& parsed);

// The models a command works on: the operands, then every *.ogf under each folder given with
// -r, in the order the dump walks them. Throws UsageError when a -r value is not a folder or
// when no file and no folder were given at all.
std::vector<std::string> ModelFilesOf(const ParsedArgs& parsed);

// Text (UTF-8) as the game's Windows-1251 bytes; nothing when it holds a character the code
// page cannot hold, or is not well-formed.
std::optional<std::string> GameBytesFromText(std::string_view utf8);
// Why an entered text was refused (EncodeEnteredText): "<what> holds the character "<c>",
// which Windows-1251 cannot encode", or "<what> holds the control character U+0009, which a
// game string cannot hold".
std::string CannotEncodeText(std::string_view what, const Cp1251Encoding& refused);
// An option's value as a newly entered game string (EncodeEnteredText); `what` names the
// value in the usage error thrown when it is refused.
std::string GameBytesFromArgument(std::string_view utf8, std::string_view what);
// The text that refuses a name with a space at either end (HasBlankAtEnd): "<what> starts or
// ends with a space, which no file name of the game does".
std::string BlankAtEndText(std::string_view what);
// GameBytesFromArgument for a name the game looks a file up by; a space at either end of it
// is a usage error too.
std::string GameNameFromArgument(std::string_view utf8, std::string_view what);
// An option's value to look for in the models, not to write: any character of the code page,
// control characters included, as a stored name may hold them.
std::string GameBytesToFind(std::string_view utf8, std::string_view what);

// A texture name with one separator for both styles ('/' becomes the game's '\'), so that
// names compare by their letters alone.
std::string WithBackslashes(std::string name);

// Prints the messages to stderr in the run's language, one line per line of their text.
void PrintMessages(const messages::Messages& problems);
