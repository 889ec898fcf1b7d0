#pragma once
// Everything modal or outside the window: message boxes, the save question, the open and
// save dialogs, and starting other programs. The program answers with real dialogs, tests
// with a scripted double, so no test ever waits on a modal box.
#include <QString>
#include <optional>

#include "shell_services.h"
#include "sound_prompts.h"

class TWindowPrompts : public kelbrin::SoundPrompts {
 public:
  // The folder the open dialog starts in next time; untouched, it stays where it was.
  virtual void SetOpenDialogFolder(const QString& folder) = 0;
  // The open dialog proposing `fileName`; the typed name is not checked for existence.
  // Returns the chosen full path, or nothing when cancelled.
  virtual std::optional<QString> AskOpenPath(const QString& fileName) = 0;
  // Opens a file with the desktop's registered program; the answer is only informative.
  virtual bool ShellOpen(const QString& path) = 0;
  // Starts another program detached (the file manager).
  virtual bool StartProgram(const ProgramCommand& command) = 0;
};
