#include "RawTextEdit.h"

#include "model_editor/core/EnteredText.h"

RawTextEdit::RawTextEdit(QWidget* parent) : QLineEdit(parent) {}

void RawTextEdit::setRawText(const std::string& bytes) {
  original_ = bytes;
  const std::u16string decoded = Cp1251ToUtf16(bytes);
  setText(QString::fromStdU16String(decoded));
  shownOriginal_ = text();
}

Cp1251Encoding RawTextEdit::rawText() const {
  const QString current = text();
  if (current == shownOriginal_) return {original_, {}};
  return EncodeEnteredText(current.toStdString());
}

void RawTextEdit::focusInEvent(QFocusEvent* event) {
  QLineEdit::focusInEvent(event);
  if (hasSelectedText()) deselect();
}
