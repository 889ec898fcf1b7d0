#include "TavrinPrompts.h"

#include "PathDialog.h"
#include "qt_support/changed_file_question.h"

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
  const qt_support::ChangedFileTexts texts{QStringLiteral("Файл изменён"),
                                           QStringLiteral("Перезаписать"),
                                           QStringLiteral("Перечитать"), QStringLiteral("Отмена")};
  switch (qt_support::AskAboutChangedFile(owner, text, texts)) {
    case qt_support::ChangedFileAnswer::kOverwrite:
      return ChangedModelAnswer::kOverwrite;
    case qt_support::ChangedFileAnswer::kReload:
      return ChangedModelAnswer::kReload;
    case qt_support::ChangedFileAnswer::kCancel:
      break;
  }
  return ChangedModelAnswer::kCancel;
}
