#pragma once
// Modal questions the controller asks; the window answers them with real dialogs,
// tests with a scripted fake.
#include <optional>
#include <string>

namespace kelbrin {

enum class PromptAnswer { Yes, No, Cancel };  // closing the box counts as Cancel

// What to do with a file that another program changed or deleted since it was loaded.
enum class ChangedFileAnswer { Overwrite, Reload, Cancel };  // closing the box counts as Cancel

class SoundPrompts {
 public:
  virtual ~SoundPrompts() = default;
  // A message box with an OK button (the application title as caption).
  virtual void ShowMessage(const std::string& text) = 0;
  // A Yes/No/Cancel question, e.g. "Save changes first?" with caption "The data has changed".
  virtual PromptAnswer AskYesNoCancel(const std::string& text, const std::string& caption) = 0;
  // Overwrite / Reload / Cancel, asked before writing over a file that is no longer what was
  // loaded.
  virtual ChangedFileAnswer AskAboutChangedFile(const std::string& text,
                                                const std::string& caption) = 0;
  // The save-as dialog opened in `folder` (ends in a separator) proposing `fileName`.
  // Returns the chosen full path, or nothing when cancelled.
  virtual std::optional<std::string> AskSaveAsPath(const std::string& folder,
                                                   const std::string& fileName) = 0;
};

}  // namespace kelbrin
