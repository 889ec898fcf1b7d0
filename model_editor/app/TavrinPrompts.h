#pragma once
// The modal dialogs of the window, behind one interface so tests can answer them. Paths are
// the file system's bytes, which need not be UTF-8.
#include <QString>
#include <string>

class QWidget;

class TavrinPrompts {
 public:
  virtual ~TavrinPrompts() = default;
  // The chosen model file, or an empty string when the user cancelled.
  virtual std::string openModelFile(QWidget* owner, const QString& filter,
                                    const std::string& initialDir) = 0;
  // The chosen folder, or an empty string when the user cancelled.
  virtual std::string pickDumpFolder(QWidget* owner, const QString& title,
                                     const std::string& initialDir) = 0;

  // What to do with a model that another program changed or deleted since it was read.
  enum class ChangedModelAnswer { kOverwrite, kReload, kCancel };  // closing counts as kCancel
  // Asked before the save writes over such a model.
  virtual ChangedModelAnswer askAboutChangedModel(QWidget* owner, const QString& text) = 0;
};

// The real dialogs.
class QtTavrinPrompts : public TavrinPrompts {
 public:
  std::string openModelFile(QWidget* owner, const QString& filter,
                            const std::string& initialDir) override;
  std::string pickDumpFolder(QWidget* owner, const QString& title,
                             const std::string& initialDir) override;
  ChangedModelAnswer askAboutChangedModel(QWidget* owner, const QString& text) override;
};
