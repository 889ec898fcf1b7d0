#include "ScreenshotHook.h"

#include <QAbstractButton>
#include <QApplication>
#include <QPixmap>
#include <QTimer>
#include <QWidget>
#include <cstdio>

void ArmScreenshotHook(QWidget& window) {
  const QString target = qEnvironmentVariable("MODTOOLS_SCREENSHOT");
  if (target.isEmpty()) return;
  const QString click = qEnvironmentVariable("MODTOOLS_SCREENSHOT_CLICK");
  QTimer::singleShot(300, &window, [&window, target, click] {
    if (!click.isEmpty()) {
      if (auto* button = window.findChild<QAbstractButton*>(click)) button->click();
    }
    if (!window.grab().save(target, "PNG")) {
      std::fprintf(stderr, "cannot write the screenshot %s\n", qPrintable(target));
      QApplication::exit(1);
      return;
    }
    QApplication::exit(0);
  });
}
