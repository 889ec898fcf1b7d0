#include "shell_services.h"

#include <QDesktopServices>
#include <QProcess>
#include <QUrl>

ProgramCommand FileBrowserCommand(const QString& folder) {
#ifdef Q_OS_WIN
  const QString argument = QStringLiteral("/n,/e,") + folder;
  return {QStringLiteral("Explorer.exe"), {argument}, QStringLiteral("Explorer.exe ") + argument};
#else
  return {QStringLiteral("xdg-open"), {folder}, QStringLiteral("xdg-open ") + folder};
#endif
}

bool OpenWithRegisteredProgram(const QString& path) {
  return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

bool StartDetached(const ProgramCommand& command) {
  return QProcess::startDetached(command.program, command.arguments);
}
