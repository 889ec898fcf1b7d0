/*
 * Builds and runs the commands that open other programs for the user, choosing the program for
 * each platform at compile time. Each ProgramCommand carries the program, its argument list and
 * the command line shown in the status bar. StartDetached runs a command without waiting for it.
 */
#include "shell_services.h"

#include <QDesktopServices>
#include <QDir>
#include <QProcess>
#include <QUrl>

ProgramCommand FileBrowserCommand(const QString& folder) {
#ifdef Q_OS_WIN
  // The switches and the folder are joined into a single argument, the form Explorer takes them
  // in.
  const QString argument = QStringLiteral("/n,/e,") + folder;
  return {QStringLiteral("Explorer.exe"), {argument}, QStringLiteral("Explorer.exe ") + argument};
#else
  return {QStringLiteral("xdg-open"), {folder}, QStringLiteral("xdg-open ") + folder};
#endif
}

std::optional<ProgramCommand> TextEditorCommand(const QString& file) {
#ifdef Q_OS_WIN
  const QString native = QDir::toNativeSeparators(file);
  return ProgramCommand{
      QStringLiteral("notepad.exe"), {native}, QStringLiteral("notepad.exe ") + native};
#else
  Q_UNUSED(file);
  return std::nullopt;
#endif
}

bool OpenWithRegisteredProgram(const QString& path) {
  return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

bool StartDetached(const ProgramCommand& command) {
  return QProcess::startDetached(command.program, command.arguments);
}
