/*
 * Builds one check report: the constructor reads the options once, then Add and Count are called
 * for each file checked, and Finish is called once at the end. Add drops problems whose code
 * --codes did not choose, counts the rest by severity, prints each as a text line and keeps it as
 * a row only when JSON or the table will need it. Finish prints either the JSON array or the
 * summary, writes the CSV table when --output names one, and returns the status.
 */
#include "check_report.h"

#include "csv.h"
#include "json_string.h"
#include "platform/file_ops.h"
#include "printed_text.h"

namespace cli_support {

namespace {

const messages::MessageForm kSummary{
    "Проверено файлов: {1}; вылет: {2}, ошибка в игре: {3}, заметка: {4}",
    "{1} files checked: {2} crash, {3} wrong in game, {4} note"};
const messages::MessageForm kTableNotWritten{"{1}: таблица не записана: {2}",
                                             "{1}: table not written: {2}"};
const messages::MessageForm kUnknownCode{"--codes: нет проверки «{1}»",
                                         "--codes: there is no check \"{1}\""};

// Used as an index into counts_, and Finish reads counts_[0], [1] and [2] into the crash,
// wrong-in-game and note places of kSummary, so the enum's values are taken as those indices.
int IndexOf(messages::Severity severity) { return static_cast<int>(severity); }

}  // namespace

CheckReport::CheckReport(const ParsedArgs& parsed, std::span<const messages::CheckCode> known,
                         messages::Language language)
    : language_(language), json_(parsed.Has("--json")), output_(parsed.Last("--output")) {
  if (parsed.Has("--output") && output_.empty()) throw UsageError("--output needs a file name");
  // Each --codes value is a comma-separated list, and every list given is added to chosen_. For
  // "a,,b," the codes are "a" and "b": empty pieces are skipped.
  for (const std::string& list : parsed.All("--codes")) {
    std::size_t start = 0;
    // The loop runs on to at == size so that the last code, which no comma ends, is taken too: for
    // "a,b" the code "a" is cut at 1 and "b" at 3.
    for (std::size_t at = 0; at <= list.size(); ++at) {
      if (at < list.size() && list[at] != ',') continue;
      const std::string code = list.substr(start, at - start);
      start = at + 1;
      if (code.empty()) continue;
      bool found = false;
      for (const messages::CheckCode& each : known) found = found || each.code == code;
      if (!found) throw UsageError(messages::Render(messages::Message(kUnknownCode, code), language));
      chosen_.insert(code);
    }
  }
}

bool CheckReport::Wants(std::string_view code) const {
  return chosen_.empty() || chosen_.contains(code);
}

std::string CheckReport::SeverityText(messages::Severity severity) const {
  return std::string(messages::SeverityName(severity).Text(language_));
}

void CheckReport::Add(const std::string& path, const messages::Problems& problems,
                      bool printLines) {
  for (const messages::Problem& problem : problems) {
    if (!Wants(problem.code)) continue;
    ++counts_[IndexOf(problem.severity)];
    Row row{path, problem.code, problem.severity, messages::Render(problem.message, language_)};
    if (!json_ && printLines) {
      Print(stdout, "%s: %s (%s): %s\n", row.path.c_str(), row.code.c_str(),
            SeverityText(row.severity).c_str(), row.message.c_str());
    }
    // Rows are kept only for the JSON array or the table, so a plain text run holds no messages in
    // memory.
    if (json_ || !output_.empty()) rows_.push_back(std::move(row));
  }
}

int CheckReport::Finish(bool printSummary) {
  // Only crashes fail the run here; problems of the other two severities leave kExitOk.
  int status = counts_[IndexOf(messages::Severity::kCrash)] > 0 ? kExitFailed : kExitOk;
  if (json_) {
    std::string out = "[";
    for (std::size_t i = 0; i < rows_.size(); ++i) {
      const Row& row = rows_[i];
      out += i > 0 ? ",\n" : "\n";
      out += "{\"path\":" + JsonString(row.path) + ",\"code\":" + JsonString(row.code) +
             ",\"severity\":" + JsonString(std::string(messages::SeverityKey(row.severity))) +
             ",\"message\":" + JsonString(row.message) + "}";
    }
    // No rows give "[]"; otherwise each object sits on its own line and the bracket closes on a
    // line after the last one.
    out += rows_.empty() ? "]\n" : "\n]\n";
    Put(out, stdout);
  } else if (printSummary) {
    // files_ is only what Count added, so a tool that never calls Count reports 0 files.
    const std::string summary = messages::Render(
        messages::Message(kSummary, files_, counts_[0], counts_[1], counts_[2]), language_);
    Print(stdout, "%s\n", summary.c_str());
  }
  if (!output_.empty()) {
    // The table starts with a byte-order mark so that a spreadsheet opens it as UTF-8. It is
    // written in JSON mode too, and with no rows it holds just the header.
    std::string table(kUtf8ByteOrderMark);
    AppendCsvRecord(table, {"path", "code", "severity", "message"});
    for (const Row& row : rows_) {
      AppendCsvRecord(table, {row.path, row.code, std::string(messages::SeverityKey(row.severity)),
                              row.message});
    }
    // A nonzero error means the table was not written; this turns even a run without crashes into
    // kExitFailed.
    if (const int error = platform::ReplaceFileContents(output_, table.data(), table.size())) {
      const std::string text = messages::Render(
          messages::Message(kTableNotWritten, output_, platform::SystemMessage(error)), language_);
      Print(stderr, "%s\n", text.c_str());
      status = kExitFailed;
    }
  }
  return status;
}

}  // namespace cli_support
