// Tavrin: starts the application, shows the window and runs until it closes.
#include <QApplication>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "TavrinApplication.h"
#include "TavrinPrompts.h"
#include "fOGF.h"
#include "platform/display.h"
#include "qt_support/qt_arguments.h"
#include "window_command_line.h"

namespace {

// The text that AnswerInformationOptions is given together with the program name "tavrin".
constexpr const char* kUsage =
    "Usage: tavrin [FILE.ogf | FOLDER]\n"
    "       tavrin --help | --version\n"
    "\n"
    "Tavrin edits the description strings and the child textures and shaders of an OGF\n"
    "model (F3 open, F5 save, Esc quit), and lists the texture files a folder tree of models\n"
    "uses (F8). Started with a model, it opens it; with a folder, it proposes that folder for\n"
    "the texture list. 'tavrin-cli' does the same from a shell, for many files at once.\n";

}  // namespace

int main(int argc, char* argv[]) {
  // Help and version are answered before any display check, so they work on a machine without one;
  // the value it returns is the exit code.
  if (const auto answered = AnswerInformationOptions(argc, argv, "tavrin", kUsage)) {
    return *answered;
  }
  // This check runs before QApplication is made, so a missing display is reported by the program
  // itself as one line on stderr, with exit code 1.
  if (const auto reason = platform::MissingDisplayReason()) {
    std::fprintf(stderr, "%s\n", platform::NoDisplayMessage("tavrin", *reason).c_str());
    return 1;
  }
  QApplication app(argc, argv);
  SetUpTavrinApplication(app);

  // The arguments as paths (QApplication has taken out its own options).
  const std::vector<std::string> arguments = qt_support::WindowArguments(argc, argv);
  // The prompts are declared before the form, so they are destroyed after it and outlive every use
  // the form makes of them.
  QtTavrinPrompts prompts;
  TForm1 form(prompts, arguments);
  form.show();
  // This runs the event loop until the application quits, and its result becomes the process's
  // exit code.
  return QApplication::exec();
}
