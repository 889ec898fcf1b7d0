#pragma once
// A one-line progress bar on stderr, drawn only when stderr is a terminal and redrawn at most
// every 100 ms, so that a script's captured output holds only the real messages.
#include <chrono>
#include <string>

class ProgressBar {
 public:
  ProgressBar();  // enabled when stderr is a terminal
  explicit ProgressBar(bool enabled) : enabled_(enabled) {}
  ~ProgressBar() { Clear(); }

  void Searching(int found);
  void Reading(int done, int total);
  // Removes the bar, so that a message can be printed on a clean line.
  void Clear();

 private:
  bool Due();
  void Draw(const std::string& text);

  bool enabled_;
  bool shown_ = false;
  std::chrono::steady_clock::time_point last_{};
};
