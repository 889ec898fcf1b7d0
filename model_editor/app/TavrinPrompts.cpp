#include "TavrinPrompts.h"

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
