#pragma once
// An edit field for a game string. The string is raw Windows-1251 bytes; the field shows it
// decoded and gives back exactly the bytes it was given as long as the user has not changed
// the text, whatever the field made of characters it cannot show. Any other text is encoded
// back to Windows-1251 by the rule for entered text (EncodeEnteredText), and refused when a
// character has no byte there or is a control character.
#include <QLineEdit>
#include <string>

#include "model_editor/core/Cp1251.h"

class RawTextEdit : public QLineEdit {
  Q_OBJECT

 public:
  explicit RawTextEdit(QWidget* parent = nullptr);

  void setRawText(const std::string& bytes);
  // The original bytes while the text is unchanged, else the text encoded as Windows-1251;
  // a refused character is named in the result instead.
  Cp1251Encoding rawText() const;

 protected:
  // Entering the field keeps the caret and never selects the whole text.
  void focusInEvent(QFocusEvent* event) override;

 private:
  std::string original_;
  QString shownOriginal_;  // the field's text right after setRawText
};
