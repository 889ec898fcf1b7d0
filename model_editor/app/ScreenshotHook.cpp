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

#include "ModelViewWindow.h"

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

// The model view, grabbed once its frame is drawn.
void GrabViewWhenDrawn(tavrin::ModelViewWindow& view, const QString& target) {
  if (view.Drawing()) {
    QTimer::singleShot(50, &view, [&view, target] { GrabViewWhenDrawn(view, target); });
    return;
  }
  GrabWhenSettled(view, nullptr, target);
}

// The dialog or window a key opened, grabbed alone once it has been laid out.
void GrabDialogAfterKey(QWidget& window, const QString& keyName, const QString& target) {
  const QKeyCombination key = QKeySequence::fromString(keyName)[0];
  QKeyEvent press(QEvent::KeyPress, key.key(), key.keyboardModifiers());
  QApplication::sendEvent(&window, &press);
  QTimer::singleShot(300, &window, [&window, target] {
    for (QWidget* top : QApplication::topLevelWidgets()) {
      if (!top->isVisible()) continue;
      if (auto* view = qobject_cast<tavrin::ModelViewWindow*>(top)) {
        GrabViewWhenDrawn(*view, target);
        return;
      }
      if (qobject_cast<QDialog*>(top) != nullptr) {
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
