#pragma once
// The windows' own command line: --help and --version are answered on stdout before any
// window (or display) is needed, as a shell user expects of every program.
#include <optional>

// When an argument is --help (or -h), prints `usage`; when one is --version, prints
// "<program> <version>". Returns the exit status then (0), or nothing when the window is
// wanted.
std::optional<int> AnswerInformationOptions(int argc, char** argv, const char* program,
                                            const char* usage);
