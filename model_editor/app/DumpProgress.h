#pragma once
// The dump's lines in the window's log box: which lines a run adds, which it rewrites in
// place, and what they say. No widgets: the window hands in the one operation that puts a
// line into its box.
#include <functional>
#include <string>

#include "messages/message.h"
#include "model_editor/core/DumpTexts.h"
#include "model_editor/core/TextureDump.h"

class DumpProgress {
 public:
  // Appends `text` as a new last line (index 0) or rewrites the line at `index`; returns the
  // line's index.
  using LineWriter = std::function<int(const std::string& text, int index)>;

  explicit DumpProgress(LineWriter writeLine) : writeLine_(std::move(writeLine)) {}

  // The run's first lines; `shownFolder` is the folder as the user reads it.
  void Begin(const std::string& shownFolder);
  // The latest counts; a counter's line is rewritten only when its value changed.
  void ShowCounts(int found, int read, int errors);
  // The walk has ended: the reading section follows the found line.
  void WalkDone(int found);
  // A model that could not be read, with its path as the user reads it and what its load met.
  void Error(int errors, const std::string& shownPath, const messages::Messages& problems);
  // The run's last line, from its result; returns the text of that line.
  std::string Finish(const DumpResult& result, const std::string& shownOutputPath);

 private:
  struct Counter {
    const messages::MessageForm& form;
    int line = 0;  // 0: no line yet
    int shown = 0;
  };
  void StartReadingSection();
  void Show(Counter& counter, int value);

  LineWriter writeLine_;
  Counter found_{dump_texts::kFound};
  Counter read_{dump_texts::kRead};
  Counter errors_{dump_texts::kErrors};
  int doneLine_ = 0;
};
