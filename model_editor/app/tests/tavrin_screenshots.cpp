// Pictures of the window for the documentation: Tavrin's window as the program shows it for
// the arguments given, grabbed once shown; with --click it clicks that button first (the dump's
// START, to picture a finished run), with --key it presses that key (F4, F6) and grabs the dialog
// or the model view the key opened.
// Usage: tavrin_screenshots PICTURE [--click BUTTON | --key KEY] [FILE.ogf | FOLDER]
#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QKeySequence>
#include <QPixmap>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <string>
#include <vector>

#include "TavrinApplication.h"
#include "TavrinPrompts.h"
#include "ModelViewWindow.h"
#include "fOGF.h"
#include "qt_support/qt_arguments.h"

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

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  SetUpTavrinApplication(app);
  std::vector<std::string> arguments = qt_support::WindowArguments(argc, argv);
  if (arguments.empty()) {
    std::fprintf(
        stderr, "usage: tavrin_screenshots PICTURE [--click BUTTON | --key KEY] [FILE | FOLDER]\n");
    return 2;
  }
  const QString target = QString::fromStdString(arguments.front());
  arguments.erase(arguments.begin());
  QString click;
  QString key;
  if (arguments.size() >= 2 && (arguments[0] == "--click" || arguments[0] == "--key")) {
    (arguments[0] == "--click" ? click : key) = QString::fromStdString(arguments[1]);
    arguments.erase(arguments.begin(), arguments.begin() + 2);
  }

  QtTavrinPrompts prompts;
  TForm1 form(prompts, arguments);
  form.show();
  QTimer::singleShot(300, &form, [&form, target, click, key] {
    if (!key.isEmpty()) return GrabDialogAfterKey(form, key, target);
    QAbstractButton* button = click.isEmpty() ? nullptr : form.findChild<QAbstractButton*>(click);
    if (button != nullptr) button->click();
    GrabWhenSettled(form, button, target);
  });
  return QApplication::exec();
}
