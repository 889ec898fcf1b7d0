#include "program_identity.h"

#include <QDirIterator>
#include <QGuiApplication>
#include <QIcon>
#include <QString>

const char* ProgramVersion() { return MODTOOLS_VERSION; }

void ApplyProgramIdentity(const QString& programName) {
  const QString fileName = programName.toLower();
  QGuiApplication::setApplicationName(programName);
  QGuiApplication::setDesktopFileName(fileName);
  // Every embedded size, so the desktop picks a sharp one for the title bar and the task bar.
  QIcon icon;
  QDirIterator renditions(QStringLiteral(":/icons/") + fileName, {QStringLiteral("*.png")});
  while (renditions.hasNext()) icon.addFile(renditions.next());
  QGuiApplication::setWindowIcon(icon);
}
