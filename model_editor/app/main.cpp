// Tavrin: starts the application, shows the window and runs until it closes.
#include <QApplication>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "ScreenshotHook.h"
#include "TavrinApplication.h"
#include "TavrinPrompts.h"
#include "fOGF.h"
#include "platform/display.h"
#include "platform/qt_arguments.h"

int main(int argc, char* argv[]) {
  if (const auto reason = platform::MissingDisplayReason()) {
    std::fprintf(stderr, "%s\n", platform::NoDisplayMessage("tavrin", *reason).c_str());
    return 1;
  }
  QApplication app(argc, argv);
  SetUpTavrinApplication(app);

  // The arguments as paths (QApplication has taken out its own options).
  const std::vector<std::string> arguments = platform::WindowArguments(argc, argv);
  QtTavrinPrompts prompts;
  TForm1 form(prompts, arguments);
  form.show();
  ArmScreenshotHook(form);
  return QApplication::exec();
}
