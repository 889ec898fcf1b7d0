#include "ScreenshotHook.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QKeySequence>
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

// The dialog a key opened, grabbed alone once it has been laid out.
void GrabDialogAfterKey(QWidget& window, const QString& keyName, const QString& target) {
  const QKeyCombination key = QKeySequence::fromString(keyName)[0];
  QKeyEvent press(QEvent::KeyPress, key.key(), key.keyboardModifiers());
  QApplication::sendEvent(&window, &press);
  QTimer::singleShot(300, &window, [&window, target] {
    for (QWidget* top : QApplication::topLevelWidgets()) {
      if (qobject_cast<QDialog*>(top) != nullptr && top->isVisible()) {
        GrabWhenSettled(*top, nullptr, target);
        return;
      }
    }
    std::fprintf(stderr, "no dialog to grab\n");
    QApplication::exit(1);
  });
}

}  // namespace

void ArmScreenshotHook(QWidget& window) {
  const QString target = qEnvironmentVariable("MODTOOLS_SCREENSHOT");
  if (target.isEmpty()) return;
  const QString click = qEnvironmentVariable("MODTOOLS_SCREENSHOT_CLICK");
  const QString key = qEnvironmentVariable("MODTOOLS_SCREENSHOT_KEY");
  QTimer::singleShot(300, &window, [&window, target, click, key] {
    if (!key.isEmpty()) return GrabDialogAfterKey(window, key, target);
    QAbstractButton* button = click.isEmpty() ? nullptr : window.findChild<QAbstractButton*>(click);
    if (button != nullptr) button->click();
    GrabWhenSettled(window, button, target);
  });
}
