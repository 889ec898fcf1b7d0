#pragma once
// What a command printed must reach its reader: a table exported into a full disk or a pipe
// whose reader has gone is a failed run, not a silent success.

namespace cli_support {

// Lets a write into a pipe whose reader has gone fail with an error the program can report,
// instead of ending the program without a word. Called once before any output.
void ReportBrokenPipesAsErrors();

// Flushes stdout and checks that nothing written to it failed. When something did, returns
// kExitFailed (a usage error keeps kExitUsage), after "<program>: standard output: <reason>"
// on stderr unless the reader of a pipe had gone; otherwise returns `status`.
int FinishStandardOutput(const char* program, int status);

}  // namespace cli_support
