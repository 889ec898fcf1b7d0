#pragma once
// Starting other programs for the user: the desktop's registered program for a file, and
// the system's file manager on a folder.
#include <QString>
#include <QStringList>

struct ProgramCommand {
  QString program;
  QStringList arguments;
  QString shown;  // the command line as the status bar shows it
};

// The command that opens the system's file manager on `folder`.
ProgramCommand FileBrowserCommand(const QString& folder);

// Asks the desktop to open `path` with the program registered for its type.
bool OpenWithRegisteredProgram(const QString& path);

// Starts `command` detached, passing the arguments as they are (no shell).
bool StartDetached(const ProgramCommand& command);
