#include "RawTextEdit.h"

#include <limits>

#include "model_editor/core/EnteredText.h"

// A game string may be as long as its chunk allows; the toolkit's default limit of 32767
// characters would cut a longer text without a word, and the cut text would be saved.
RawTextEdit::RawTextEdit(QWidget* parent) : QLineEdit(parent) {
  setMaxLength(std::numeric_limits<int>::max());
}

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
