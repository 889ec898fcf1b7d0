// Kelbrin: views and edits the sound attributes kept in the game's .ogg files.
#include <QApplication>
#include <QScreen>
#include <cstdio>

#include "browser_window.h"
#include "caption_panel.h"
#include "kelbrin_application.h"
#include "platform/display.h"
#include "qt_prompts.h"
#include "window_command_line.h"

namespace {

// The usage text handed to AnswerInformationOptions with the program name.
constexpr const char* kUsage =
    "Usage: kelbrin [FOLDER | FILE.ogg]\n"
    "       kelbrin --help | --version\n"
    "\n"
    "Kelbrin views and edits the game's sound attributes kept in .ogg files. Started with a\n"
    "folder, it lists that folder; with a sound file, it lists the file's folder with that\n"
    "sound selected. 'kelbrin-cli' does the same from a shell, for many files at once.\n";

}  // namespace

// Information options are answered before the display check, and the display check runs before the
// toolkit starts. This order lets --help and --version work without a display, and gives a missing
// display one clear line instead of a toolkit abort.
int main(int argc, char* argv[]) {
  // A returned value is the exit code, and no window is made.
  if (const auto answered = AnswerInformationOptions(argc, argv, "kelbrin", kUsage)) {
    return *answered;
  }
  // The reason is printed to standard error and the program exits with code 1.
  if (const auto reason = platform::MissingDisplayReason()) {
    std::fprintf(stderr, "%s\n", platform::NoDisplayMessage("kelbrin", *reason).c_str());
    return 1;
  }
  QApplication application(argc, argv);
  // Runs after the application object exists, since it sets the application's style and identity.
  SetUpKelbrinApplication();
  const RunOwnToolkitSettings toolkitSettings;  // outlives the dialogs, made after it
  const StartPlace start = StartPlaceOf(QApplication::arguments());

  // Declared before the form, so it is destroyed after the form that is given it at construction.
  TQtPrompts prompts;
  TWexaForm form(prompts, start.folder);
  // The dialogs' parent can only be set once the form exists, because the form needs the prompts
  // when it is built.
  prompts.SetParentWidget(&form);
  prompts.SetOpenDialogFolder(
      form.pnlCurrentDir()->text());  // the dialog starts where the list does
  // Moves the window so its centre meets the centre of its screen's available area. For example,
  // an area centred at (960, 520) and an 800×600 window with rect centre (399, 299) give a
  // top-left of (561, 221).
  form.move(form.screen()->availableGeometry().center() - form.rect().center());
  form.show();
  // The starting file is selected only after the window is shown.
  if (!start.selected.isEmpty()) form.ShowFileAtStart(start.selected);
  // The event loop's result becomes the process exit code.
  return application.exec();
}
