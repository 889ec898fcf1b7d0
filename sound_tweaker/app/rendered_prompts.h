#pragma once
// The controller's modal boxes, each shown only after the window has shown the controller's
// latest state: while a box is up, the status bar already says what is wrong and the focus is
// on the box concerned, as the user needs to read them.
#include <functional>
#include <utility>

#include "sound_prompts.h"

class TRenderedPrompts : public kelbrin::SoundPrompts {
 public:
  TRenderedPrompts(kelbrin::SoundPrompts& prompts, std::function<void()> render)
      : prompts_(prompts), render_(std::move(render)) {}

  void ShowMessage(const std::string& text) override {
    render_();
    prompts_.ShowMessage(text);
  }
  kelbrin::PromptAnswer AskYesNoCancel(const std::string& text,
                                       const std::string& caption) override {
    render_();
    return prompts_.AskYesNoCancel(text, caption);
  }
  kelbrin::ChangedFileAnswer AskAboutChangedFile(const std::string& text,
                                                 const std::string& caption) override {
    render_();
    return prompts_.AskAboutChangedFile(text, caption);
  }
  std::optional<std::string> AskSaveAsPath(const std::string& folder,
                                           const std::string& fileName) override {
    render_();
    return prompts_.AskSaveAsPath(folder, fileName);
  }

 private:
  kelbrin::SoundPrompts& prompts_;
  std::function<void()> render_;
};
