#pragma once
// The hint texts of the window's controls. A hint "short|long" gives the tooltip before
// the first bar and the status-bar text after it; a hint without a bar serves as both.
#include <QString>
#include <vector>

struct ControlHint {
  const char* object_name;
  const char* hint;
  bool shows_tooltip;  // only some controls pop up a tooltip; all feed the status bar
};

// Every hinted control of the window, by object name.
const std::vector<ControlHint>& WindowHints();

struct SplitHintText {
  QString tooltip;
  QString status;
};
SplitHintText SplitHint(const QString& hint);

// How soon a tooltip appears once the mouse rests on a control.
constexpr int kTooltipDelayMs = 50;

// How long a tooltip stays up.
constexpr int kTooltipDurationMs = 10000;
