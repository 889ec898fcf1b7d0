/*
 * Counts each item's outcome during a batch and prints one line per event: written items to
 * stdout, skips and failures to stderr, and unchanged items only when verbose. Finish prints an
 * interruption notice if one was noted, then the summary, and picks the exit code. Interrupts are
 * noted from construction onward.
 */
#include "cli_support/batch_report.h"

#include <cstdio>
#include <utility>

#include "cli_support/parsed_args.h"
#include "platform/file_ops.h"
#include "platform/interrupts.h"
#include "cli_support/printed_text.h"

namespace cli_support {

BatchReport::BatchReport(std::string unit, bool dryRun, bool verbose)
    : unit_(std::move(unit)), dryRun_(dryRun), verbose_(verbose) {
  platform::NoteInterrupts();
}

bool BatchReport::Interrupted() const { return platform::InterruptNoted(); }

void BatchReport::PutBackOldBytes(const std::string& path,
                                  std::string (*frame)(const std::string&)) const {
  // A dry run wrote nothing, so there is nothing to put back.
  if (dryRun_) return;
  int error = 0;
  // A line is printed only when the platform call returns a text; the error code it fills is not
  // read here.
  if (const auto copy = platform::PutBackOldBytes(path, error)) {
    const std::string text = path + ": " + kPutBackText + *copy;
    cli_support::Print(stderr, "%s\n", (frame ? frame(text) : text).c_str());
  }
}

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
  // With unit "models" and counts of 3 written, 1 failed and 2 unchanged, this gives "6 models: 3
  // written, 1 failed, 2 unchanged". Skipped appears only when it is nonzero.
  std::string text = std::to_string(total) + " " + unit_ + ": " + std::to_string(written_) +
                     (dryRun_ ? " would be written, " : " written, ") + std::to_string(failed_) +
                     " failed, " + std::to_string(unchanged_) + " unchanged";
  if (skipped_ > 0) text += ", " + std::to_string(skipped_) + " skipped";
  return text;
}

int BatchReport::Finish(std::string (*frame)(const std::string&)) const {
  const auto said = [frame](const std::string& text) { return frame ? frame(text) : text; };
  const bool interrupted = Interrupted();
  if (interrupted) {
    cli_support::Print(stderr, "%s\n", said(kInterruptedText).c_str());
  }
  cli_support::Print(stdout, "%s\n", said(SummaryText()).c_str());
  // Any failure or an interruption makes the exit code kExitFailed, even when every other item was
  // written.
  return failed_ > 0 || interrupted ? kExitFailed : kExitOk;
}

std::string RowList(const std::vector<int>& rows) {
  // {4} gives "row 4", {2, 5} gives "rows 2, 5", and an empty list gives just "rows ".
  std::string text = rows.size() == 1 ? "row " : "rows ";
  for (std::size_t i = 0; i < rows.size(); ++i) {
    text += (i > 0 ? ", " : "") + std::to_string(rows[i]);
  }
  return text;
}

std::string ChangeText(const std::string& name, const std::string& from, const std::string& to) {
  return name + " " + from + " \u2192 " + to;
}

}  // namespace cli_support
