#pragma once
// Answers the controller's questions from a script and records what was asked. A question
// without a scripted answer is answered Cancel (or nothing) and fails the test.
#include <deque>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "sound_messages.h"
#include "sound_prompts.h"
#include "test_support/unanswered_questions.h"

namespace kelbrin::testing {

class FakePrompts : public SoundPrompts {
 public:
  std::deque<PromptAnswer> Answers;                    // for AskYesNoCancel
  std::deque<std::optional<std::string>> SaveAsPaths;  // for AskSaveAsPath
  std::deque<ChangedFileAnswer> ChangedFileAnswers;    // for AskAboutChangedFile
  std::vector<std::string> Messages;                             // as rendered
  std::vector<std::string> Questions;                            // "save changes?" each time
  std::vector<std::pair<std::string, std::string>> SaveAsAsked;  // folder, file name
  std::vector<std::string> ChangedFileQuestions;  // "<file name>: changed" or ": gone"
  test_support::UnansweredQuestions Unanswered;

  int Unscripted() const { return static_cast<int>(Unanswered.All().size()); }

  void ShowMessage(const messages::Message& message) override {
    Messages.push_back(TextOf(message));
  }

  PromptAnswer AskSaveChanges() override {
    Questions.emplace_back("save changes?");
    return Unanswered.Take(Answers, "save changes?").value_or(PromptAnswer::Cancel);
  }

  ChangedFileAnswer AskAboutChangedFile(const std::string& fileName, bool gone) override {
    const std::string text = fileName + (gone ? ": gone" : ": changed");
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
