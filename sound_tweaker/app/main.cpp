// Kelbrin: views and edits the sound attributes kept in the game's .ogg files.
#include <QApplication>
#include <QScreen>
#include <cstdio>

#include "browser_window.h"
#include "control_hints.h"
#include "platform/display.h"
#include "qt_prompts.h"
#include "qt_support/tooltip_delay_style.h"
#include "window_texts.h"

int main(int argc, char* argv[]) {
  if (const auto reason = platform::MissingDisplayReason()) {
    std::fprintf(stderr, "%s\n", platform::NoDisplayMessage("kelbrin", *reason).c_str());
    return 1;
  }
  QApplication application(argc, argv);
  QApplication::setApplicationName(kApplicationTitle);
  QApplication::setStyle(new qt_support::TooltipDelayStyle(kTooltipDelayMs));

  TQtPrompts prompts;
  TWexaForm form(prompts);
  prompts.SetParentWidget(&form);
  form.move(form.screen()->availableGeometry().center() - form.rect().center());
  form.show();
  return application.exec();
}
