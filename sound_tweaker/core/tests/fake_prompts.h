#pragma once
// Answers the controller's questions from a script and records what was asked.
#include <deque>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "sound_prompts.h"

namespace kelbrin::testing {

class FakePrompts : public SoundPrompts {
 public:
  std::deque<PromptAnswer> Answers;                    // for AskYesNoCancel
  std::deque<std::optional<std::string>> SaveAsPaths;  // for AskSaveAsPath
  std::vector<std::string> Messages;
  std::vector<std::pair<std::string, std::string>> Questions;    // text, caption
  std::vector<std::pair<std::string, std::string>> SaveAsAsked;  // folder, file name
  int Unscripted = 0;  // questions asked without a scripted answer

  void ShowMessage(const std::string& text) override { Messages.push_back(text); }

  PromptAnswer AskYesNoCancel(const std::string& text, const std::string& caption) override {
    Questions.emplace_back(text, caption);
    if (Answers.empty()) {
      ++Unscripted;
      return PromptAnswer::Cancel;
    }
    const PromptAnswer answer = Answers.front();
    Answers.pop_front();
    return answer;
  }

  std::optional<std::string> AskSaveAsPath(const std::string& folder,
                                           const std::string& fileName) override {
    SaveAsAsked.emplace_back(folder, fileName);
    if (SaveAsPaths.empty()) {
      ++Unscripted;
      return std::nullopt;
    }
    auto path = SaveAsPaths.front();
    SaveAsPaths.pop_front();
    return path;
  }
};

}  // namespace kelbrin::testing
