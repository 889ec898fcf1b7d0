#include "TavrinApplication.h"

#include <QApplication>

#include "HintTimings.h"
#include "program_identity.h"

void SetUpTavrinApplication(QApplication& app) {
  // The application title ("TVN 1.5" where the window first ran) is the window class on this
  // desktop, so it is the program's name: task bars group and label the window by it.
  ApplyProgramIdentity(QStringLiteral("Tavrin"));
  ApplyHintTimings(app);
}
