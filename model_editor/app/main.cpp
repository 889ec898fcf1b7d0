// Tavrin: starts the application, shows the window and runs until it closes.
#include <QApplication>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "ScreenshotHook.h"
#include "TavrinApplication.h"
#include "TavrinPrompts.h"
#include "fOGF.h"
#include "platform/display.h"

int main(int argc, char* argv[]) {
  if (const auto reason = platform::MissingDisplayReason()) {
    std::fprintf(stderr, "%s\n", platform::NoDisplayMessage("tavrin", *reason).c_str());
    return 1;
  }
  QApplication app(argc, argv);
  SetUpTavrinApplication(app);

  // The arguments as the system gave them (QApplication has taken out its own): a path need
  // not be UTF-8, and its bytes are what must be opened.
  const std::vector<std::string> arguments(argv + std::min(argc, 1), argv + argc);
  QtTavrinPrompts prompts;
  TForm1 form(prompts, arguments);
  form.show();
  ArmScreenshotHook(form);
  return QApplication::exec();
}
