#pragma once
// The window's dialogs and shell services, with the real toolkit dialogs.
#include <QPointer>

#include "window_prompts.h"

class QFileDialog;
class QWidget;

class TQtPrompts : public TWindowPrompts {
 public:
  TQtPrompts();
  ~TQtPrompts() override;

  // The window the dialogs belong to.
  void SetParentWidget(QWidget* parent);

  void ShowMessage(const std::string& text) override;
  kelbrin::PromptAnswer AskYesNoCancel(const std::string& text,
                                       const std::string& caption) override;
  kelbrin::ChangedFileAnswer AskAboutChangedFile(const std::string& text,
                                                 const std::string& caption) override;
  std::optional<std::string> AskSaveAsPath(const std::string& folder,
                                           const std::string& fileName) override;
  void SetOpenDialogFolder(const QString& folder) override;
  std::optional<QString> AskOpenPath(const QString& fileName) override;
  bool ShellOpen(const QString& path) override;
  bool StartProgram(const ProgramCommand& command) override;

 private:
  QFileDialog& OpenDialog();

  QPointer<QWidget> parent_;
  // Kept for the whole run so it remembers the folder it was last in. Owned by the window
  // when it has one, else deleted here.
  QPointer<QFileDialog> open_dialog_;
};
