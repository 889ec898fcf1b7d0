#pragma once
// The folder listing: tells a user's choice (mouse click or arrow keys) apart from the
// program setting the selection, so only the user's choice loads a file.
#include <QListWidget>

class TFileListBox : public QListWidget {
  Q_OBJECT
 public:
  explicit TFileListBox(QWidget* parent = nullptr);

 signals:
  // The user picked an entry with the mouse or moved the selection with the keyboard.
  void userSelected();
  // Enter or Return was pressed.
  void enterPressed();

 protected:
  void keyPressEvent(QKeyEvent* event) override;
};
