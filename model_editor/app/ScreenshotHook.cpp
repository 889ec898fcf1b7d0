#include "ScreenshotHook.h"

#include <QAbstractButton>
#include <QApplication>
#include <QPixmap>
#include <QTimer>
#include <QWidget>
#include <cstdio>

namespace {

// A button that starts work in the background (START) is disabled until the work is done;
// the picture shows the window once it is enabled again.
void GrabWhenSettled(QWidget& window, QAbstractButton* button, const QString& target) {
  if (button != nullptr && !button->isEnabled()) {
    QTimer::singleShot(50, &window,
                       [&window, button, target] { GrabWhenSettled(window, button, target); });
    return;
  }
  if (!window.grab().save(target, "PNG")) {
    std::fprintf(stderr, "cannot write the screenshot %s\n", qPrintable(target));
    QApplication::exit(1);
    return;
  }
  QApplication::exit(0);
}

}  // namespace

void ArmScreenshotHook(QWidget& window) {
  const QString target = qEnvironmentVariable("MODTOOLS_SCREENSHOT");
  if (target.isEmpty()) return;
  const QString click = qEnvironmentVariable("MODTOOLS_SCREENSHOT_CLICK");
  QTimer::singleShot(300, &window, [&window, target, click] {
    QAbstractButton* button = click.isEmpty() ? nullptr : window.findChild<QAbstractButton*>(click);
    if (button != nullptr) button->click();
    GrabWhenSettled(window, button, target);
  });
}
