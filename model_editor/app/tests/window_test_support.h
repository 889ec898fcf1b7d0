#pragma once
// Shared pieces of the window tests: prompts answered from a queue, models written to a
// temporary folder, and a window made on demand.
#include <QDir>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>
#include <string>
#include <vector>

#include "StatusTimer.h"
#include "TavrinPrompts.h"
#include "fOGF.h"
#include "model_editor/testing/ogf_builder.h"
#include "model_editor/testing/shown_messages.h"
#include "qt_support/qt_paths.h"
#include "test_support/unanswered_questions.h"

// Answers each dialog with the next queued answer (an empty one: cancelled) and records what
// was asked. A dialog with no queued answer is cancelled and fails the test.
class QueuedPrompts : public TavrinPrompts {
 public:
  QStringList fileAnswers;
  std::vector<std::string> fileByteAnswers;  // path bytes, answered before fileAnswers
  QStringList folderAnswers;
  struct FileRequest {
    QString filter;
    QString initialDir;
  };
  std::vector<FileRequest> fileRequests;
  QStringList folderTitles;
  test_support::UnansweredQuestions unanswered;
  QStringList folderStarts;  // where each folder picker started
  std::vector<ChangedModelAnswer> changedAnswers;
  QStringList changedQuestions;

  std::string openModelFile(QWidget*, const QString& filter,
                            const std::string& initialDir) override {
    fileRequests.push_back({filter, qt_support::QStringFromPath(initialDir)});
    if (!fileByteAnswers.empty()) {
      std::string answer = fileByteAnswers.front();
      fileByteAnswers.erase(fileByteAnswers.begin());
      return answer;
    }
    if (fileAnswers.isEmpty()) {
      unanswered.Note("open dialog in " + initialDir);
      return {};
    }
    return qt_support::PathFromQString(fileAnswers.takeFirst());
  }
  std::string pickDumpFolder(QWidget*, const QString& title,
                             const std::string& initialDir) override {
    folderTitles.append(title);
    folderStarts.append(qt_support::QStringFromPath(initialDir));
    if (folderAnswers.isEmpty()) {
      unanswered.Note("folder picker: " + title.toStdString());
      return {};
    }
    return qt_support::PathFromQString(folderAnswers.takeFirst());
  }
  ChangedModelAnswer askAboutChangedModel(QWidget*, const QString& text) override {
    changedQuestions.append(text);
    if (changedAnswers.empty()) {
      unanswered.Note("changed model: " + text.toStdString());
      return ChangedModelAnswer::kCancel;
    }
    const ChangedModelAnswer answer = changedAnswers.front();
    changedAnswers.erase(changedAnswers.begin());
    return answer;
  }
};

// A path as the window shows it and hands it on: in the system's own form ('\\' on Windows).
inline QString Native(const QString& path) { return QDir::toNativeSeparators(path); }

// Where the folder picker starts: the top of the folder tree, "/", or on Windows the list of
// drives, written "".
#ifdef _WIN32
inline const QString kTopFolder;
#else
inline const QString kTopFolder = QStringLiteral("/");
#endif

inline QString WriteModel(const QString& path, const ogf_testing::ModelShape& shape = {}) {
  QDir().mkpath(QFileInfo(path).absolutePath());
  ogf_testing::WriteFile(qt_support::PathFromQString(path), ogf_testing::BuildModel(shape));
  return path;
}

inline QString WriteBytes(const QString& path, const ogf_testing::Bytes& bytes) {
  QDir().mkpath(QFileInfo(path).absolutePath());
  ogf_testing::WriteFile(qt_support::PathFromQString(path), bytes);
  return path;
}

inline ogf_testing::Bytes ReadBytes(const QString& path) {
  return ogf_testing::ReadFile(qt_support::PathFromQString(path));
}

inline ogf_testing::ModelShape ModelWithChildren(int count) {
  ogf_testing::ModelShape shape;
  shape.children.clear();
  for (int i = 0; i < count; ++i) {
    ogf_testing::ChildShape child;
    child.texture = "tex\\t" + std::to_string(i);
    child.shader = "models\\s" + std::to_string(i);
    shape.children.push_back(child);
  }
  return shape;
}

inline std::vector<std::string> ArgumentBytes(const QStringList& arguments) {
  std::vector<std::string> bytes;
  for (const QString& argument : arguments) bytes.push_back(qt_support::PathFromQString(argument));
  return bytes;
}

// The status icon's timer, moved on by hand: the status times are checked without waiting.
class ManualStatusTimer : public StatusTimer {
 public:
  void start(int milliseconds) override {
    interval_ = milliseconds;
    remaining_ = milliseconds;
    active_ = true;
  }
  void stop() override { active_ = false; }
  bool isActive() const override { return active_; }
  int interval() const override { return interval_; }
  int remainingTime() const override { return active_ ? remaining_ : -1; }
  // Moves time on; the timer times out once its time is up.
  void Advance(int milliseconds) {
    if (!active_) return;
    remaining_ -= milliseconds;
    if (remaining_ > 0) return;
    active_ = false;
    emit timeout();
  }

 private:
  int interval_ = 15000;
  int remaining_ = 0;
  bool active_ = false;
};

// A window, its prompts and its status timer (owned by the window), made together.
struct WindowUnderTest {
  QueuedPrompts prompts;
  ManualStatusTimer* clock = new ManualStatusTimer;
  std::unique_ptr<TForm1> form;

  explicit WindowUnderTest(const QStringList& arguments = {})
      : WindowUnderTest(ArgumentBytes(arguments)) {}
  explicit WindowUnderTest(const std::vector<std::string>& arguments)
      : form(std::make_unique<TForm1>(prompts, arguments, nullptr, clock)) {}
  TForm1* operator->() { return form.get(); }
};
