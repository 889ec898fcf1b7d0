#pragma once
// Answers the window's dialogs from queues and records everything it was asked, so a test
// never waits on a modal box. A question with no queued answer is answered Cancel (or
// nothing) and fails the test.
#include <QString>
#include <QStringList>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "test_support/unanswered_questions.h"
#include "window_prompts.h"

class TScriptedPrompts : public TWindowPrompts {
 public:
  struct SaveRequest {
    std::string folder;
    std::string file_name;
  };

  // Queued answers, taken front first.
  std::deque<kelbrin::PromptAnswer> answers;
  std::deque<kelbrin::ChangedFileAnswer> changed_file_answers;
  std::deque<std::optional<std::string>> save_paths;
  std::deque<std::optional<QString>> open_paths;

  // What was asked.
  QStringList messages;
  QStringList questions;               // "text / caption"
  QStringList changed_file_questions;  // "text / caption"
  std::vector<SaveRequest> save_requests;
  QStringList open_requests;  // proposed file names
  QStringList open_folders;   // folders the open dialog was set to
  QStringList shell_opens;
  std::vector<ProgramCommand> programs;
  test_support::UnansweredQuestions unanswered;

  QStringList unexpected() const {
    QStringList questions;
    for (const std::string& question : unanswered.All())
      questions << QString::fromStdString(question);
    return questions;
  }
  bool launches_work = true;  // false: no desktop launcher is installed
  // The file's type has no program of its own (a Windows without an association for .txt).
  bool no_registered_programs = false;
  // Called as a message box would come up, to see the window as the user sees it then.
  std::function<void()> on_message;

  void ShowMessage(const std::string& text) override {
    if (on_message) on_message();
    messages << QString::fromStdString(text);
  }

  kelbrin::PromptAnswer AskYesNoCancel(const std::string& text,
                                       const std::string& caption) override {
    questions << QString::fromStdString(text + " / " + caption);
    return unanswered.Take(answers, "question: " + text).value_or(kelbrin::PromptAnswer::Cancel);
  }

  kelbrin::ChangedFileAnswer AskAboutChangedFile(const std::string& text,
                                                 const std::string& caption) override {
    changed_file_questions << QString::fromStdString(text + " / " + caption);
    return unanswered.Take(changed_file_answers, "changed file: " + text)
        .value_or(kelbrin::ChangedFileAnswer::Cancel);
  }

  std::optional<std::string> AskSaveAsPath(const std::string& folder,
                                           const std::string& file_name) override {
    save_requests.push_back({folder, file_name});
    return unanswered.Take(save_paths, "save dialog").value_or(std::nullopt);
  }

  void SetOpenDialogFolder(const QString& folder) override { open_folders << folder; }

  std::optional<QString> AskOpenPath(const QString& file_name) override {
    open_requests << file_name;
    return unanswered.Take(open_paths, "open dialog").value_or(std::nullopt);
  }

  bool ShellOpen(const QString& path) override {
    shell_opens << path;
    return launches_work && !no_registered_programs;
  }

  bool StartProgram(const ProgramCommand& command) override {
    programs.push_back(command);
    return launches_work;
  }
};
