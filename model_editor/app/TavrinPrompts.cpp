#include "TavrinPrompts.h"

#include <QDir>
#include <QFileDialog>

QString QtTavrinPrompts::openModelFile(QWidget* owner, const QString& filter,
                                       const QString& initialDir) {
  QFileDialog dialog(owner, QString(), initialDir, filter);
  dialog.setFileMode(QFileDialog::ExistingFile);
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  dialog.setFilter(dialog.filter() | QDir::Hidden);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return QString();
  return dialog.selectedFiles().constFirst();
}

QString QtTavrinPrompts::pickDumpFolder(QWidget* owner, const QString& title) {
  // The title starts with a line break that only makes sense inside the picker; a window
  // caption shows it without the surrounding blanks.
  QFileDialog dialog(owner, title.trimmed(), QDir::rootPath());
  dialog.setFileMode(QFileDialog::Directory);
  dialog.setOption(QFileDialog::ShowDirsOnly, true);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return QString();
  return dialog.selectedFiles().constFirst();
}
