#pragma once
// Modal questions the controller asks; the window answers them with real dialogs (and their
// texts), tests with a scripted fake.
#include <optional>
#include <string>

#include "messages/message.h"

namespace kelbrin {

enum class PromptAnswer { Yes, No, Cancel };  // closing the box counts as Cancel

// What to do with a file that another program changed or deleted since it was loaded.
enum class ChangedFileAnswer { Overwrite, Reload, Cancel };  // closing the box counts as Cancel

class SoundPrompts {
 public:
  virtual ~SoundPrompts() = default;
  // A message box with an OK button (the application title as caption).
  virtual void ShowMessage(const messages::Message& message) = 0;
  // Yes/No/Cancel: save the changed values before leaving the file?
  virtual PromptAnswer AskSaveChanges() = 0;
  // Overwrite / Reload / Cancel, asked before writing over `fileName`, which is no longer what
  // was loaded: changed, or (`gone`) deleted or moved.
  virtual ChangedFileAnswer AskAboutChangedFile(const std::string& fileName, bool gone) = 0;
  // The save-as dialog opened in `folder` (ends in a separator) proposing `fileName`.
  // Returns the chosen full path, or nothing when cancelled.
  virtual std::optional<std::string> AskSaveAsPath(const std::string& folder,
                                                   const std::string& fileName) = 0;
};

}  // namespace kelbrin
