/*
 * Draws the bar on stderr by returning to the line's start and erasing it before each text. Due
 * limits redraws to one per 100 ms once a bar is shown, and Clear erases only a bar that was
 * drawn.
 */
#include "ProgressBar.h"

#include <cstdio>

#include "Language.h"
#include "cli_support/printed_text.h"
#include "model_editor/core/DumpTexts.h"
#include "platform/terminal.h"

ProgressBar::ProgressBar() : enabled_(platform::IsTerminal(stderr)) {}

bool ProgressBar::Due() {
  if (!enabled_) return false;
  const auto now = std::chrono::steady_clock::now();
  if (shown_ && now - last_ < std::chrono::milliseconds(100)) return false;
  last_ = now;
  return true;
}

void ProgressBar::Draw(const std::string& text) {
  cli_support::Print(stderr, "\r\033[K%s", text.c_str());
  std::fflush(stderr);
  shown_ = true;
}

void ProgressBar::Searching(int found) {
  if (Due()) Draw(Said(messages::Message(dump_texts::kSearching)) + " " + std::to_string(found));
}

void ProgressBar::Reading(int done, int total) {
  // The final count is drawn even when not due, so the bar ends at total/total. For done 5 of
  // total 20, filled is 5*40/20 = 10; a total of 0 fills the whole bar.
  if (!Due() && done != total) return;
  if (!enabled_) return;
  constexpr int kWidth = 40;
  const int filled =
      total > 0 ? static_cast<int>(static_cast<long long>(done) * kWidth / total) : kWidth;
  std::string bar(1, '[');
  bar.append(static_cast<std::size_t>(filled), '#');
  bar.append(static_cast<std::size_t>(kWidth - filled), '.');
  bar.append("] ").append(std::to_string(done)).append(1, '/').append(std::to_string(total));
  Draw(bar);
}

void ProgressBar::Clear() {
  if (!shown_) return;
  cli_support::Put("\r\033[K", stderr);
  std::fflush(stderr);
  shown_ = false;
}
