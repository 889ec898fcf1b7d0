#include "kelbrin_application.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStringList>

#include "control_hints.h"
#include "program_identity.h"
#include "qt_support/tooltip_delay_style.h"

void SetUpKelbrinApplication() {
  // The message boxes keep the application title ("Kelbrin <version>") as their caption; the
  // application name is the window class that task bars group and label the window by.
  ApplyProgramIdentity(QStringLiteral("Kelbrin"));
  QApplication::setStyle(new qt_support::TooltipDelayStyle(kTooltipDelayMs));
}

RunOwnToolkitSettings::RunOwnToolkitSettings() {
  // Where the folder cannot be made, the settings go nowhere rather than to the user's own.
  const QString path = folder_.isValid() ? folder_.path() : QStringLiteral("/nonexistent");
  for (const QSettings::Format format : {QSettings::NativeFormat, QSettings::IniFormat})
    QSettings::setPath(format, QSettings::UserScope, path);
}

StartPlace StartPlaceOf(const QStringList& arguments) {
  if (arguments.size() >= 2) {
    const QFileInfo given(arguments.at(1));
    if (given.isDir()) return {given.absoluteFilePath(), {}};
    if (given.isFile()) return {given.absolutePath(), given.fileName()};
  }
  return {QDir::currentPath(), {}};
}
