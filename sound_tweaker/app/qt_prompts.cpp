/*
 * Shows the window's prompts with the toolkit's real dialogs, all parented to the widget given to
 * SetParentWidget, and maps their buttons onto the kelbrin answer enums. Message boxes, question
 * boxes and the save dialog are made fresh for each call and run modally with exec. The open
 * dialog is made once, on first use through OpenDialog, and kept so that it stays in the folder it
 * was last in; SetOpenDialogFolder and AskOpenPath both go through it. Shell requests are handed
 * on to the shell_services functions.
 */
#include "qt_prompts.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QWidget>

#include "qt_support/qt_paths.h"
#include "qt_support/changed_file_question.h"
#include "window_texts.h"

namespace {

// The open dialog takes any name, so that "Folder Selection." picks a folder; the folder of
// what is taken must exist all the same, or the window would list a folder that is not there.
class FolderMustExistDialog : public QFileDialog {
 public:
  using QFileDialog::QFileDialog;

  // A choice is refused, and the dialog left up, only when the picked path does not exist and its
  // folder is not a directory either. For example, "Folder Selection." in an existing folder is
  // taken, though no such file exists, while "missing/a.ogg" is refused.
  void accept() override {
    const QStringList chosen = selectedFiles();
    if (!chosen.isEmpty()) {
      const QFileInfo picked(chosen.first());
      if (!picked.exists() && !QFileInfo(picked.absolutePath()).isDir()) {
        QMessageBox::warning(
            this, windowTitle(),
            QDir::toNativeSeparators(picked.absolutePath()) +
                QStringLiteral("\nPath not found.\nCheck the path and try again."));
        // Returning without calling the base accept keeps the dialog open, so the user can correct
        // the name.
        return;
      }
    }
    QFileDialog::accept();
  }
};

}  // namespace

TQtPrompts::TQtPrompts() = default;
// open_dialog_ is a QPointer: if the parent widget has already destroyed the dialog, the pointer
// reads null here and the delete does nothing.
TQtPrompts::~TQtPrompts() { delete open_dialog_; }

void TQtPrompts::SetParentWidget(QWidget* parent) { parent_ = parent; }

void TQtPrompts::ShowMessage(const std::string& text) {
  QMessageBox box(QMessageBox::NoIcon, kApplicationTitle, qt_support::QStringFromPath(text),
                  QMessageBox::Ok, parent_);
  box.exec();
}

kelbrin::PromptAnswer TQtPrompts::AskYesNoCancel(const std::string& text,
                                                 const std::string& caption) {
  QMessageBox box(QMessageBox::Question, qt_support::QStringFromPath(caption),
                  qt_support::QStringFromPath(text),
                  QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, parent_);
  // Escape gives Cancel, which lands in the default branch below together with any other unlisted
  // result.
  box.setEscapeButton(QMessageBox::Cancel);
  switch (box.exec()) {
    case QMessageBox::Yes:
      return kelbrin::PromptAnswer::Yes;
    case QMessageBox::No:
      return kelbrin::PromptAnswer::No;
    default:
      return kelbrin::PromptAnswer::Cancel;
  }
}

kelbrin::ChangedFileAnswer TQtPrompts::AskAboutChangedFile(const std::string& text,
                                                           const std::string& caption) {
  const qt_support::ChangedFileTexts texts{qt_support::QStringFromPath(caption),
                                           QStringLiteral("&Overwrite"), QStringLiteral("&Reload"),
                                           QStringLiteral("&Cancel")};
  switch (qt_support::AskAboutChangedFile(parent_, qt_support::QStringFromPath(text), texts)) {
    case qt_support::ChangedFileAnswer::kOverwrite:
      return kelbrin::ChangedFileAnswer::Overwrite;
    case qt_support::ChangedFileAnswer::kReload:
      return kelbrin::ChangedFileAnswer::Reload;
    case qt_support::ChangedFileAnswer::kCancel:
      // Breaking out rather than returning lets any value the switch does not list fall through to
      // Cancel as well.
      break;
  }
  return kelbrin::ChangedFileAnswer::Cancel;
}

std::optional<std::string> TQtPrompts::AskSaveAsPath(const std::string& folder,
                                                     const std::string& fileName) {
  QFileDialog dialog(parent_);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  // With this option off, the dialog asks before overwriting an existing file.
  dialog.setOption(QFileDialog::DontConfirmOverwrite, false);
  // A name typed without a suffix gets one added, so "fresh" comes back as "fresh.ogg".
  dialog.setDefaultSuffix(QStringLiteral("ogg"));
  dialog.setNameFilter(kSoundFileFilter);
  dialog.setDirectory(qt_support::QStringFromPath(folder));
  dialog.selectFile(qt_support::QStringFromPath(fileName));
  // Cancelling, or accepting with nothing selected, gives nullopt.
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  // The toolkit answers with '/'; the listed folder it is compared with has the system's own.
  return qt_support::PathFromQString(QDir::toNativeSeparators(dialog.selectedFiles().first()));
}

QFileDialog& TQtPrompts::OpenDialog() {
  if (!open_dialog_) {
    // The dialog takes the parent set at this moment, so SetParentWidget must come before the
    // first use of the open dialog; a later call does not move it.
    open_dialog_ = new FolderMustExistDialog(parent_);
    open_dialog_->setAcceptMode(QFileDialog::AcceptOpen);
    // Any name is accepted, so "Folder Selection." can pick the folder itself.
    open_dialog_->setFileMode(QFileDialog::AnyFile);
    // The toolkit's own dialog is used rather than the system's, so its widgets and the accept
    // override above are the ones in play.
    open_dialog_->setOption(QFileDialog::DontUseNativeDialog, true);
    open_dialog_->setNameFilter(kSoundFileFilter);
  }
  return *open_dialog_;
}

void TQtPrompts::SetOpenDialogFolder(const QString& folder) { OpenDialog().setDirectory(folder); }

std::optional<QString> TQtPrompts::AskOpenPath(const QString& fileName) {
  QFileDialog& dialog = OpenDialog();
  // The name is proposed within whatever folder the kept dialog last showed. The answer keeps the
  // toolkit's '/' form, unlike AskSaveAsPath's answer.
  dialog.selectFile(fileName);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  return dialog.selectedFiles().first();
}

bool TQtPrompts::ShellOpen(const QString& path) { return OpenWithRegisteredProgram(path); }

bool TQtPrompts::StartProgram(const ProgramCommand& command) { return StartDetached(command); }
