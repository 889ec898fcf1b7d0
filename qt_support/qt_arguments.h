#pragma once
// For the windows only (header-only, needs QtCore): the program's arguments after its own name
// as paths, once QApplication has taken out its own options.
#include <QCoreApplication>
#include <QStringList>
#include <string>
#include <vector>

#include "qt_support/qt_paths.h"

namespace qt_support {

// POSIX: the bytes as the system gave them (a name need not be UTF-8, and those bytes are what
// must be opened). Windows: `argv` holds only what the ANSI code page can spell, so the
// arguments come from the toolkit, which reads the UTF-16 command line, as UTF-8.
inline std::vector<std::string> WindowArguments(int argc, char** argv) {
#ifdef _WIN32
  (void)argc;
  (void)argv;
  std::vector<std::string> arguments;
  const QStringList all = QCoreApplication::arguments();
  for (qsizetype i = 1; i < all.size(); ++i) arguments.push_back(PathFromQString(all[i]));
  return arguments;
#else
  return std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc);
#endif
}

}  // namespace qt_support
