// Tavrin: starts the application, shows the window and runs until it closes.
#include <QApplication>
#include <cstdio>
#include <cstdlib>

#include "DisplayCheck.h"
#include "ScreenshotHook.h"
#include "TavrinApplication.h"
#include "TavrinPrompts.h"
#include "fOGF.h"

int main(int argc, char* argv[]) {
  if (!DisplayAvailable([](const char* name) { return std::getenv(name); })) {
    std::fprintf(stderr, "%s\n", NoDisplayMessage("tavrin").c_str());
    return 1;
  }
  QApplication app(argc, argv);
  SetUpTavrinApplication(app);

  QStringList arguments = QApplication::arguments();
  arguments.removeFirst();
  QtTavrinPrompts prompts;
  TForm1 form(prompts, arguments);
  form.show();
  ArmScreenshotHook(form);
  return QApplication::exec();
}
