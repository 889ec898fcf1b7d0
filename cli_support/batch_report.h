#pragma once
// How the tools report a run over many files: one line per file that changed or failed (the
// unchanged ones only when asked), then one summary line such as
// "691 files: 189 written, 0 failed, 502 unchanged", and the exit status that goes with it.
#include <string>
#include <vector>

namespace cli_support {

// Said on stderr before the summary of a run an interrupt stopped.
inline constexpr const char* kInterruptedText =
    "interrupted: stopped after the last file listed; the others were not looked at";
// Said on stderr after "<path>: " for a file whose old bytes an interrupted write left.
inline constexpr const char* kPutBackText =
    "a write of this file was interrupted part-way earlier; its old bytes were put back from ";

class BatchReport {
 public:
  // `unit` names what is counted ("files", "models"); a dry run writes nothing and says
  // "would be written"; `verbose` also lists the files that are left unchanged. From now on an
  // interrupt (Ctrl-C) does not end the program but stops the run after the file in hand.
  BatchReport(std::string unit, bool dryRun, bool verbose = false);

  bool DryRun() const { return dryRun_; }
  // Whether an interrupt asks the run to stop: checked before each file.
  bool Interrupted() const;

  // Before the file at `path` is read to be edited (not on a dry run, whose check names the
  // copy as the write's failure): old bytes that an interrupted write left are put back, which
  // is said on stderr (through `frame`, the tool's language, when given).
  void PutBackOldBytes(const std::string& path,
                       std::string (*frame)(const std::string&) = nullptr) const;
  // A file written (or, on a dry run, that would be): "<path>: <what>" on stdout.
  void Written(const std::string& path, const std::string& what);
  // A file that needs no write: "<path>: <what>" on stdout with --verbose only.
  void Unchanged(const std::string& path, const std::string& what);
  // A file left alone for a reason that is no failure, noted on stderr.
  void Skipped(const std::string& where, const std::string& why);
  // A file that failed: "<where>: <why>" on stderr; nothing of it was written.
  void Failed(const std::string& where, const std::string& why);

  int FailedCount() const { return failed_; }
  // "<n> <unit>: <w> written, <f> failed, <u> unchanged[, <s> skipped]".
  std::string SummaryText() const;
  // Prints the summary on stdout (through `frame`, the tool's language, when given) and returns
  // the exit status: kExitFailed when any failed or the run was interrupted, which is said on
  // stderr first.
  int Finish(std::string (*frame)(const std::string&) = nullptr) const;

 private:
  std::string unit_;
  bool dryRun_, verbose_;
  int written_ = 0, failed_ = 0, unchanged_ = 0, skipped_ = 0;
};

// "row 3" or "rows 3, 7": where in a table something is, as a spreadsheet numbers its rows.
std::string RowList(const std::vector<int>& rows);

// "<name> <from> → <to>": one value a write changes.
std::string ChangeText(const std::string& name, const std::string& from, const std::string& to);

}  // namespace cli_support
