#pragma once
// Everything modal or outside the window: message boxes, the save question, the open and
// save dialogs, and starting other programs. The program answers with real dialogs, tests
// with a scripted double, so no test ever waits on a modal box.
#include <QString>
#include <optional>
#include <string>

#include "shell_services.h"
#include "sound_prompts.h"

class TWindowPrompts {
 public:
  virtual ~TWindowPrompts() = default;
  // A message box with an OK button (the application title as caption).
  virtual void ShowMessage(const std::string& text) = 0;
  // A Yes/No/Cancel question.
  virtual kelbrin::PromptAnswer AskYesNoCancel(const std::string& text,
                                               const std::string& caption) = 0;
  // Overwrite / Reload / Cancel about a file another program changed or deleted.
  virtual kelbrin::ChangedFileAnswer AskAboutChangedFile(const std::string& text,
                                                         const std::string& caption) = 0;
  // The save-as dialog opened in `folder` (ends in a separator) proposing `fileName`.
  // Returns the chosen full path, or nothing when cancelled.
  virtual std::optional<std::string> AskSaveAsPath(const std::string& folder,
                                                   const std::string& fileName) = 0;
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
