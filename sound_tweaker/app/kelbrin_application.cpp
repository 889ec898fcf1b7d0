#include "kelbrin_application.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QStringList>

#include "control_hints.h"
#include "program_identity.h"
#include "qt_support/tooltip_delay_style.h"

void SetUpKelbrinApplication() {
  // The message boxes keep the application title ("Kelbrin 1.1") as their caption; the
  // application name is the window class that task bars group and label the window by.
  ApplyProgramIdentity(QStringLiteral("Kelbrin"));
  QApplication::setStyle(new qt_support::TooltipDelayStyle(kTooltipDelayMs));
}

StartPlace StartPlaceOf(const QStringList& arguments) {
  if (arguments.size() >= 2) {
    const QFileInfo given(arguments.at(1));
    if (given.isDir()) return {given.absoluteFilePath(), {}};
    if (given.isFile()) return {given.absolutePath(), given.fileName()};
  }
  return {QDir::currentPath(), {}};
}
