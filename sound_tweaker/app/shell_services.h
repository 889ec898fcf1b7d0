#pragma once
// Starting other programs for the user: the desktop's registered program for a file, and
// the system's file manager on a folder.
#include <QString>
#include <QStringList>
#include <optional>

struct ProgramCommand {
  QString program;
  QStringList arguments;
  QString shown;  // the command line as the status bar shows it
};

// The command that opens the system's file manager on `folder`.
ProgramCommand FileBrowserCommand(const QString& folder);

// The text editor that opens `file` where no program is registered for its type: Notepad on
// Windows, which lets a type go without one; nothing elsewhere, where the desktop's opener is
// all there is.
std::optional<ProgramCommand> TextEditorCommand(const QString& file);

// Asks the desktop to open `path` with the program registered for its type.
bool OpenWithRegisteredProgram(const QString& path);

// Starts `command` detached, passing the arguments as they are (no shell).
bool StartDetached(const ProgramCommand& command);
