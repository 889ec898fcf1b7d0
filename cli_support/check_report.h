#pragma once
// The report of a check run, the same for both tools: one line per problem ("path: code
// (severity): message", in the run's language), then a count per severity; or, with --json,
// one JSON array; with --output, a CSV table as well. --codes chooses the checks that are
// reported. The exit status is 1 when any problem stops the game.
#include <cstdio>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "messages/problem.h"
#include "parsed_args.h"

namespace cli_support {

class CheckReport {
 public:
  // Reads --json, --output and --codes from `parsed`; a code --codes names that `known` does
  // not hold is a UsageError.
  CheckReport(const ParsedArgs& parsed, std::span<const messages::CheckCode> known,
              messages::Language language);

  // Whether a check with this code is to run at all.
  bool Wants(std::string_view code) const;

  // The problems of one file that --codes chose: printed at once (text, unless `printLines`
  // is false, for a tool that says them in words of its own), kept for JSON and the table,
  // and counted.
  void Add(const std::string& path, const messages::Problems& problems, bool printLines = true);
  // One more file was checked (for the summary).
  void Count() { ++files_; }

  // Prints the summary (text, unless `printSummary` is false) or the JSON array and writes
  // the table; the exit status: kExitFailed when a problem stops the game or the table could
  // not be written, else kExitOk.
  int Finish(bool printSummary = true);

 private:
  struct Row {
    std::string path;
    std::string code;
    messages::Severity severity;
    std::string message;
  };
  std::string SeverityText(messages::Severity severity) const;

  messages::Language language_;
  bool json_ = false;
  std::string output_;
  std::set<std::string, std::less<>> chosen_;  // empty: every code
  std::vector<Row> rows_;
  int files_ = 0;
  int counts_[3] = {0, 0, 0};
};

}  // namespace cli_support
