#include "DumpProgress.h"

#include <vector>

#include "model_editor/core/LogMessage.h"

namespace {

// Splits a CR LF joined log into its lines.
std::vector<std::string> LogLines(const std::string& log) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (true) {
    const std::size_t end = log.find("\r\n", start);
    lines.push_back(log.substr(start, end == std::string::npos ? std::string::npos : end - start));
    if (end == std::string::npos) break;
    start = end + 2;
  }
  return lines;
}

}  // namespace

void DumpProgress::Begin(const std::string& shownFolder) {
  writeLine_(dump_texts::kCreating, 0);
  writeLine_(FormatText("\"%s\"", {shownFolder}), 0);
  writeLine_("", 0);
  writeLine_(dump_texts::kSearching, 0);
}

void DumpProgress::Show(Counter& counter, int value) {
  if (counter.line == 0 || counter.shown == value) return;
  writeLine_(FormatText(counter.format, {value}), counter.line);
  counter.shown = value;
}

void DumpProgress::ShowCounts(int found, int read, int errors) {
  if (found_.line == 0 && found > 0) {
    // The first model found makes the line, which then stays between the walk's other lines.
    found_.line = writeLine_(FormatText(found_.format, {found}), 0);
    found_.shown = found;
  }
  Show(found_, found);
  Show(read_, read);
  Show(errors_, errors);
}

void DumpProgress::StartReadingSection() {
  if (doneLine_ != 0) return;
  writeLine_("", 0);
  writeLine_(dump_texts::kDumping, 0);
  read_.line = writeLine_(FormatText(read_.format, {0}), 0);
  errors_.line = writeLine_(FormatText(errors_.format, {0}), 0);
  writeLine_("", 0);
  doneLine_ = writeLine_("", 0);
}

void DumpProgress::WalkDone(int found) {
  ShowCounts(found, read_.shown, errors_.shown);  // the final count of files found
  StartReadingSection();
}

void DumpProgress::Error(int errors, const std::string& shownPath, const std::string& log) {
  StartReadingSection();
  Show(errors_, errors);
  writeLine_("", 0);
  writeLine_(FormatText(dump_texts::kFileError, {shownPath}), 0);
  for (const std::string& line : LogLines(log)) writeLine_(line, 0);
}

std::string DumpProgress::Finish(const DumpResult& result, const std::string& shownOutputPath) {
  ShowCounts(result.found, result.read, result.errors);
  StartReadingSection();
  ShowCounts(result.found, result.read, result.errors);
  std::string last;
  if (!result.failure.empty()) {
    last = FormatText(dump_texts::kFailed, {result.failure});
  } else if (result.stopped) {
    last = dump_texts::kStopped;
  } else if (!result.written) {
    last = FormatText(dump_texts::kWriteFailed, {shownOutputPath, result.writeError});
  } else {
    last = dump_texts::kDone;
  }
  writeLine_(last, doneLine_);
  return last;
}
