/*
 * Shows a modal warning with three buttons of the caller's texts and maps the clicked button back
 * to an answer. Escape presses Cancel, and any result other than Overwrite or Reload, closing the
 * box included, comes back as kCancel.
 */
#include "changed_file_question.h"

#include <QMessageBox>
#include <QPushButton>

namespace qt_support {

ChangedFileAnswer AskAboutChangedFile(QWidget* owner, const QString& text,
                                      const ChangedFileTexts& texts) {
  QMessageBox box(QMessageBox::Warning, texts.caption, text, QMessageBox::NoButton, owner);
  QPushButton* overwrite = box.addButton(texts.overwrite, QMessageBox::AcceptRole);
  QPushButton* reload = box.addButton(texts.reload, QMessageBox::DestructiveRole);
  QPushButton* cancel = box.addButton(texts.cancel, QMessageBox::RejectRole);
  box.setDefaultButton(cancel);
  box.setEscapeButton(cancel);
  box.exec();
  if (box.clickedButton() == overwrite) return ChangedFileAnswer::kOverwrite;
  if (box.clickedButton() == reload) return ChangedFileAnswer::kReload;
  return ChangedFileAnswer::kCancel;
}

}  // namespace qt_support
