#include "TavrinApplication.h"

#include <QApplication>

#include "HintTimings.h"

void SetUpTavrinApplication(QApplication& app) {
  // The name, not the display name: a display name would be appended to the window's caption.
  QApplication::setApplicationName(QStringLiteral("TVN 1.5"));
  ApplyHintTimings(app);
}
