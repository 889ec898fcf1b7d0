#pragma once
// Answers the controller's questions from a script and records what was asked. A question
// without a scripted answer is answered Cancel (or nothing) and fails the test.
#include <deque>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "sound_prompts.h"
#include "test_support/unanswered_questions.h"

namespace kelbrin::testing {

class FakePrompts : public SoundPrompts {
 public:
  std::deque<PromptAnswer> Answers;                    // for AskYesNoCancel
  std::deque<std::optional<std::string>> SaveAsPaths;  // for AskSaveAsPath
  std::deque<ChangedFileAnswer> ChangedFileAnswers;    // for AskAboutChangedFile
  std::vector<std::string> Messages;
  std::vector<std::pair<std::string, std::string>> Questions;    // text, caption
  std::vector<std::pair<std::string, std::string>> SaveAsAsked;  // folder, file name
  std::vector<std::string> ChangedFileQuestions;
  test_support::UnansweredQuestions Unanswered;

  int Unscripted() const { return static_cast<int>(Unanswered.All().size()); }

  void ShowMessage(const std::string& text) override { Messages.push_back(text); }

  PromptAnswer AskYesNoCancel(const std::string& text, const std::string& caption) override {
    Questions.emplace_back(text, caption);
    return Unanswered.Take(Answers, "question: " + text).value_or(PromptAnswer::Cancel);
  }

  ChangedFileAnswer AskAboutChangedFile(const std::string& text, const std::string&) override {
    ChangedFileQuestions.push_back(text);
    return Unanswered.Take(ChangedFileAnswers, "changed file: " + text)
        .value_or(ChangedFileAnswer::Cancel);
  }

  std::optional<std::string> AskSaveAsPath(const std::string& folder,
                                           const std::string& fileName) override {
    SaveAsAsked.emplace_back(folder, fileName);
    return Unanswered.Take(SaveAsPaths, "save dialog for " + fileName).value_or(std::nullopt);
  }
};

}  // namespace kelbrin::testing
