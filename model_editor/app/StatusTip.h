#pragma once
// The status icon's text as a tooltip that wraps: plain text would make one line as wide as
// its longest path, running off the screen.
#include <QString>

// Rich text that keeps the text's line breaks and lets a path break after any separator.
QString WrappingTip(const QString& plain);
