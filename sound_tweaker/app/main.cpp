// Kelbrin: views and edits the sound attributes kept in the game's .ogg files.
#include <QApplication>
#include <QScreen>
#include <cstdio>

#include "browser_window.h"
#include "display_check.h"
#include "qt_prompts.h"
#include "tooltip_timing_style.h"
#include "window_texts.h"

int main(int argc, char* argv[]) {
  if (const auto reason = MissingDisplayReason()) {
    std::fprintf(stderr, "kelbrin: cannot open the window (%s).\n", reason->c_str());
    return 1;
  }
  QApplication application(argc, argv);
  QApplication::setApplicationName(kApplicationTitle);
  QApplication::setStyle(new TTooltipTimingStyle);

  TQtPrompts prompts;
  TWexaForm form(prompts);
  prompts.SetParentWidget(&form);
  form.move(form.screen()->availableGeometry().center() - form.rect().center());
  form.show();
  return application.exec();
}
