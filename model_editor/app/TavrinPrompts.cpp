#include "TavrinPrompts.h"

#include <QMessageBox>
#include <QPushButton>

#include "PathDialog.h"

std::string QtTavrinPrompts::openModelFile(QWidget* owner, const QString& filter,
                                           const std::string& initialDir) {
  // "Caption|pattern": the caption is the dialog's title; the chooser lists "*.ogf" files.
  PathDialog dialog(PathDialog::Kind::kModelFile, filter.section(u'|', 0, 0), initialDir, owner);
  return dialog.exec() == QDialog::Accepted ? dialog.ChosenPath() : std::string();
}

std::string QtTavrinPrompts::pickDumpFolder(QWidget* owner, const QString& title,
                                            const std::string& initialDir) {
  // The title starts with a line break that only makes sense inside the picker; a window
  // caption shows it without the surrounding blanks.
  PathDialog dialog(PathDialog::Kind::kFolder, title.trimmed(), initialDir, owner);
  return dialog.exec() == QDialog::Accepted ? dialog.ChosenPath() : std::string();
}

TavrinPrompts::ChangedModelAnswer QtTavrinPrompts::askAboutChangedModel(QWidget* owner,
                                                                        const QString& text) {
  QMessageBox box(QMessageBox::Warning, QStringLiteral("Файл изменён"), text, QMessageBox::NoButton,
                  owner);
  QPushButton* overwrite = box.addButton(QStringLiteral("Перезаписать"), QMessageBox::AcceptRole);
  QPushButton* reload = box.addButton(QStringLiteral("Перечитать"), QMessageBox::DestructiveRole);
  QPushButton* cancel = box.addButton(QStringLiteral("Отмена"), QMessageBox::RejectRole);
  // Nothing is written by a stray Enter.
  box.setDefaultButton(cancel);
  box.setEscapeButton(cancel);
  box.exec();
  if (box.clickedButton() == overwrite) return ChangedModelAnswer::kOverwrite;
  if (box.clickedButton() == reload) return ChangedModelAnswer::kReload;
  return ChangedModelAnswer::kCancel;
}
