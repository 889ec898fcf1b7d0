// Kelbrin: views and edits the sound attributes kept in the game's .ogg files.
#include <QApplication>
#include <QScreen>
#include <cstdio>

#include "browser_window.h"
#include "caption_panel.h"
#include "kelbrin_application.h"
#include "platform/display.h"
#include "qt_prompts.h"

int main(int argc, char* argv[]) {
  if (const auto reason = platform::MissingDisplayReason()) {
    std::fprintf(stderr, "%s\n", platform::NoDisplayMessage("kelbrin", *reason).c_str());
    return 1;
  }
  QApplication application(argc, argv);
  SetUpKelbrinApplication();
  const QString startFolder = StartFolder(QApplication::arguments());

  TQtPrompts prompts;
  TWexaForm form(prompts, startFolder);
  prompts.SetParentWidget(&form);
  prompts.SetOpenDialogFolder(
      form.pnlCurrentDir()->text());  // the dialog starts where the list does
  form.move(form.screen()->availableGeometry().center() - form.rect().center());
  form.show();
  return application.exec();
}
