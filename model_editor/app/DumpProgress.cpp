/*
 * Keeps the dump's log box in step with a run. Begin writes the heading, and counter lines are
 * rewritten in place only when their value changes. The reading section is written once, by
 * whichever comes first of the walk's end, the first error or Finish. Finish puts the result into
 * the blank line reserved for it.
 */
#include "DumpProgress.h"

#include <vector>

#include "WindowMessages.h"

namespace {

// Splits CR LF joined text into its lines.
std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (true) {
    const std::size_t end = text.find("\r\n", start);
    // When no CR LF follows, the rest of the text is the last line. Text ending in CR LF yields a
    // trailing empty line, and empty text yields one empty line.
    lines.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
    if (end == std::string::npos) break;
    start = end + 2;
  }
  return lines;
}

std::string Line(const messages::MessageForm& form) {
  return tavrin::WindowText(messages::Message(form));
}

std::string Line(const messages::MessageForm& form, int value) {
  return tavrin::WindowText(messages::Message(form, value));
}

}  // namespace

void DumpProgress::Begin(const std::string& shownFolder) {
  writeLine_(Line(dump_texts::kCreating), 0);
  writeLine_(tavrin::WindowText(messages::Message(dump_texts::kFolder, shownFolder)), 0);
  writeLine_("", 0);
  writeLine_(Line(dump_texts::kSearching), 0);
}

void DumpProgress::Show(Counter& counter, int value) {
  if (counter.line == 0 || counter.shown == value) return;
  writeLine_(Line(counter.form, value), counter.line);
  counter.shown = value;
}

void DumpProgress::ShowCounts(int found, int read, int errors) {
  if (found_.line == 0 && found > 0) {
    // The first model found makes the line, which then stays between the walk's other lines.
    found_.line = writeLine_(Line(found_.form, found), 0);
    found_.shown = found;
  }
  Show(found_, found);
  Show(read_, read);
  Show(errors_, errors);
}

void DumpProgress::StartReadingSection() {
  // A nonzero doneLine_ marks the section as written, so later calls do nothing.
  if (doneLine_ != 0) return;
  writeLine_("", 0);
  writeLine_(Line(dump_texts::kDumping), 0);
  read_.line = writeLine_(Line(read_.form, 0), 0);
  errors_.line = writeLine_(Line(errors_.form, 0), 0);
  writeLine_("", 0);
  // Reserves a blank line for the run's last line, which Finish rewrites through doneLine_.
  doneLine_ = writeLine_("", 0);
}

void DumpProgress::WalkDone(int found) {
  ShowCounts(found, read_.shown, errors_.shown);  // the final count of files found
  StartReadingSection();
}

void DumpProgress::Error(int errors, const std::string& shownPath,
                         const messages::Messages& problems) {
  StartReadingSection();
  Show(errors_, errors);
  writeLine_("", 0);
  writeLine_(tavrin::WindowText(messages::Message(dump_texts::kFileError, shownPath)), 0);
  // A message of several lines takes as many lines of the box.
  for (const std::string& line : SplitLines(tavrin::WindowLines(problems))) writeLine_(line, 0);
}

std::string DumpProgress::Finish(const DumpResult& result, const std::string& shownOutputPath) {
  // The first call can create the found line above the section. The second fills the read and
  // error lines that the section has just made.
  ShowCounts(result.found, result.read, result.errors);
  StartReadingSection();
  ShowCounts(result.found, result.read, result.errors);
  std::string last;
  // A failure outranks a stop, and a stop outranks a failed write; only when none of these applies
  // is the run done.
  if (result.failure) {
    last = tavrin::WindowText(
        messages::Message(dump_texts::kFailed, tavrin::WindowText(*result.failure)));
  } else if (result.stopped) {
    last = Line(dump_texts::kStopped);
  } else if (!result.written) {
    last = tavrin::WindowText(
        messages::Message(dump_texts::kWriteFailed, shownOutputPath, result.writeError));
  } else {
    last = Line(dump_texts::kDone);
  }
  writeLine_(last, doneLine_);
  return last;
}
