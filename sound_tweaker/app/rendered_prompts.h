#pragma once
// The controller's modal boxes, each shown only after the window has shown the controller's
// latest state: while a box is up, the status bar already says what is wrong and the focus is
// on the box concerned, as the user needs to read them. The boxes' texts are made here.
#include <functional>
#include <utility>

#include "sound_prompts.h"
#include "window_captions.h"
#include "window_prompts.h"

class TRenderedPrompts : public kelbrin::SoundPrompts {
 public:
  TRenderedPrompts(TWindowPrompts& prompts, std::function<void()> render)
      : prompts_(prompts), render_(std::move(render)) {}

  void ShowMessage(const messages::Message& message) override {
    render_();
    prompts_.ShowMessage(BoxText(message));
  }
  kelbrin::PromptAnswer AskSaveChanges() override {
    render_();
    return prompts_.AskYesNoCancel(kSaveQuestion, kSaveQuestionCaption);
  }
  kelbrin::ChangedFileAnswer AskAboutChangedFile(const std::string& fileName, bool gone) override {
    render_();
    return prompts_.AskAboutChangedFile(fileName + (gone ? kDeletedText : kChangedText),
                                        kChangedCaption);
  }
  std::optional<std::string> AskSaveAsPath(const std::string& folder,
                                           const std::string& fileName) override {
    render_();
    return prompts_.AskSaveAsPath(folder, fileName);
  }

 private:
  static constexpr const char* kChangedCaption = "The file has changed";
  static constexpr const char* kChangedText =
      " has been changed by another program since Kelbrin read it.\n\n"
      "Overwrite: write the values shown over that change.\n"
      "Reload: read the file again; your changes are lost.\n"
      "Cancel: write nothing now.";
  static constexpr const char* kDeletedText =
      " has been deleted or moved by another program since Kelbrin read it.\n\n"
      "Overwrite: write it again with the values shown.\n"
      "Reload: forget your changes.\n"
      "Cancel: write nothing now.";

  TWindowPrompts& prompts_;
  std::function<void()> render_;
};
