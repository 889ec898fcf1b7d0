#pragma once
// Answers the window's dialogs from queues and records everything it was asked, so a test
// never waits on a modal box. A question with no queued answer is recorded as unexpected
// and answered Cancel (or nothing).
#include <QString>
#include <QStringList>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "window_prompts.h"

class TScriptedPrompts : public TWindowPrompts {
 public:
  struct SaveRequest {
    std::string folder;
    std::string file_name;
  };

  // Queued answers, taken front first.
  std::deque<kelbrin::PromptAnswer> answers;
  std::deque<std::optional<std::string>> save_paths;
  std::deque<std::optional<QString>> open_paths;

  // What was asked.
  QStringList messages;
  QStringList questions;  // "text / caption"
  std::vector<SaveRequest> save_requests;
  QStringList open_requests;  // proposed file names
  QStringList open_folders;   // folders the open dialog was set to
  QStringList shell_opens;
  std::vector<ProgramCommand> programs;
  QStringList unexpected;
  bool launches_work = true;  // false: no desktop launcher is installed

  void ShowMessage(const std::string& text) override { messages << QString::fromStdString(text); }

  kelbrin::PromptAnswer AskYesNoCancel(const std::string& text,
                                       const std::string& caption) override {
    questions << QString::fromStdString(text + " / " + caption);
    if (answers.empty()) {
      unexpected << QStringLiteral("question: ") + QString::fromStdString(text);
      return kelbrin::PromptAnswer::Cancel;
    }
    const kelbrin::PromptAnswer answer = answers.front();
    answers.pop_front();
    return answer;
  }

  std::optional<std::string> AskSaveAsPath(const std::string& folder,
                                           const std::string& file_name) override {
    save_requests.push_back({folder, file_name});
    if (save_paths.empty()) {
      unexpected << QStringLiteral("save dialog");
      return std::nullopt;
    }
    auto path = save_paths.front();
    save_paths.pop_front();
    return path;
  }

  void SetOpenDialogFolder(const QString& folder) override { open_folders << folder; }

  std::optional<QString> AskOpenPath(const QString& file_name) override {
    open_requests << file_name;
    if (open_paths.empty()) {
      unexpected << QStringLiteral("open dialog");
      return std::nullopt;
    }
    auto path = open_paths.front();
    open_paths.pop_front();
    return path;
  }

  bool ShellOpen(const QString& path) override {
    shell_opens << path;
    return launches_work;
  }

  bool StartProgram(const ProgramCommand& command) override {
    programs.push_back(command);
    return launches_work;
  }
};
