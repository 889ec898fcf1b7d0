#include "cli_support/batch_report.h"

#include <cstdio>
#include <utility>

#include "cli_support/parsed_args.h"
#include "cli_support/printed_text.h"

namespace cli_support {

BatchReport::BatchReport(std::string unit, bool dryRun, bool verbose)
    : unit_(std::move(unit)), dryRun_(dryRun), verbose_(verbose) {}

void BatchReport::Written(const std::string& path, const std::string& what) {
  ++written_;
  cli_support::Print(stdout, "%s: %s\n", path.c_str(), what.c_str());
}

void BatchReport::Unchanged(const std::string& path, const std::string& what) {
  ++unchanged_;
  if (verbose_) cli_support::Print(stdout, "%s: %s\n", path.c_str(), what.c_str());
}

void BatchReport::Skipped(const std::string& where, const std::string& why) {
  ++skipped_;
  cli_support::Print(stderr, "%s: %s\n", where.c_str(), why.c_str());
}

void BatchReport::Failed(const std::string& where, const std::string& why) {
  ++failed_;
  cli_support::Print(stderr, "%s: %s\n", where.c_str(), why.c_str());
}

std::string BatchReport::SummaryText() const {
  const int total = written_ + failed_ + unchanged_ + skipped_;
  std::string text = std::to_string(total) + " " + unit_ + ": " + std::to_string(written_) +
                     (dryRun_ ? " would be written, " : " written, ") + std::to_string(failed_) +
                     " failed, " + std::to_string(unchanged_) + " unchanged";
  if (skipped_ > 0) text += ", " + std::to_string(skipped_) + " skipped";
  return text;
}

int BatchReport::Finish(std::string (*frame)(const std::string&)) const {
  cli_support::Print(stdout, "%s\n", (frame ? frame(SummaryText()) : SummaryText()).c_str());
  return failed_ > 0 ? kExitFailed : kExitOk;
}

std::string LineList(const std::vector<int>& lines) {
  std::string text = lines.size() == 1 ? "line " : "lines ";
  for (std::size_t i = 0; i < lines.size(); ++i) {
    text += (i > 0 ? ", " : "") + std::to_string(lines[i]);
  }
  return text;
}

std::string ChangeText(const std::string& name, const std::string& from, const std::string& to) {
  return name + " " + from + " \u2192 " + to;
}

}  // namespace cli_support
