#pragma once
// Shared pieces of the window tests: prompts answered from a queue, models written to a
// temporary folder, and a window made on demand.
#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>
#include <string>
#include <vector>

#include "TavrinPrompts.h"
#include "fOGF.h"
#include "model_editor/testing/OgfBuilder.h"
#include "test_support/unanswered_questions.h"

// Answers each dialog with the next queued answer (an empty one: cancelled) and records what
// was asked. A dialog with no queued answer is cancelled and fails the test.
class QueuedPrompts : public TavrinPrompts {
 public:
  QStringList fileAnswers;
  QStringList folderAnswers;
  struct FileRequest {
    QString filter;
    QString initialDir;
  };
  std::vector<FileRequest> fileRequests;
  QStringList folderTitles;
  test_support::UnansweredQuestions unanswered;

  QString openModelFile(QWidget*, const QString& filter, const QString& initialDir) override {
    fileRequests.push_back({filter, initialDir});
    if (fileAnswers.isEmpty()) unanswered.Note("open dialog in " + initialDir.toStdString());
    return fileAnswers.isEmpty() ? QString() : fileAnswers.takeFirst();
  }
  QString pickDumpFolder(QWidget*, const QString& title) override {
    folderTitles.append(title);
    if (folderAnswers.isEmpty()) unanswered.Note("folder picker: " + title.toStdString());
    return folderAnswers.isEmpty() ? QString() : folderAnswers.takeFirst();
  }
};

inline QString WriteModel(const QString& path, const ogf_testing::ModelShape& shape = {}) {
  QDir().mkpath(QFileInfo(path).absolutePath());
  ogf_testing::WriteFile(QFile::encodeName(path).toStdString(), ogf_testing::BuildModel(shape));
  return path;
}

inline QString WriteBytes(const QString& path, const ogf_testing::Bytes& bytes) {
  QDir().mkpath(QFileInfo(path).absolutePath());
  ogf_testing::WriteFile(QFile::encodeName(path).toStdString(), bytes);
  return path;
}

inline ogf_testing::Bytes ReadBytes(const QString& path) {
  return ogf_testing::ReadFile(QFile::encodeName(path).toStdString());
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

// A window and its prompts, made together.
struct WindowUnderTest {
  QueuedPrompts prompts;
  std::unique_ptr<TForm1> form;

  explicit WindowUnderTest(const QStringList& arguments = {})
      : form(std::make_unique<TForm1>(prompts, arguments)) {}
  TForm1* operator->() { return form.get(); }
};
