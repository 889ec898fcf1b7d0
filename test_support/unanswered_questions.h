#pragma once
// What the scripted prompt doubles of both programs share: answers are taken from a script,
// and a question that found no scripted answer fails the running test when the double goes,
// so that no test passes by a dialog's default it never meant to choose.
#include <deque>
#include <optional>
#include <string>
#include <vector>

namespace test_support {

// Marks the running test failed with `text`; defined once for GoogleTest and once for Qt Test
// (libraries test_support_gtest and test_support_qt).
void FailRunningTest(const std::string& text);

class UnansweredQuestions {
 public:
  UnansweredQuestions() = default;
  UnansweredQuestions(const UnansweredQuestions&) = delete;
  UnansweredQuestions& operator=(const UnansweredQuestions&) = delete;
  // Inline, so that only a test that uses a prompt double needs a FailRunningTest.
  ~UnansweredQuestions() {
    if (questions_.empty()) return;
    std::string text = "asked without a scripted answer:";
    for (const std::string& question : questions_) text += "\n  " + question;
    FailRunningTest(text);
  }

  // Notes a question that the double found no scripted answer for.
  void Note(const std::string& question) { questions_.push_back(question); }

  // The next answer of `script`, or nothing, with `question` noted as unanswered.
  template <typename Answer>
  std::optional<Answer> Take(std::deque<Answer>& script, const std::string& question) {
    if (script.empty()) {
      Note(question);
      return std::nullopt;
    }
    Answer answer = std::move(script.front());
    script.pop_front();
    return answer;
  }

  const std::vector<std::string>& All() const { return questions_; }

 private:
  std::vector<std::string> questions_;
};

}  // namespace test_support
