/*
 * A single-selection list that emits userSelected only for user actions: a mouse click on an item,
 * or a key press that moves the current row. Enter and Return emit enterPressed instead and are
 * kept from the base class.
 */
#include "file_list_box.h"

#include <QKeyEvent>

TFileListBox::TFileListBox(QWidget* parent) : QListWidget(parent) {
  setSelectionMode(QAbstractItemView::SingleSelection);
  setUniformItemSizes(true);
  // itemClicked fires only for mouse clicks, not for setCurrentRow, so a selection set by the
  // program emits nothing.
  connect(this, &QListWidget::itemClicked, this, [this] { emit userSelected(); });
}

void TFileListBox::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    emit enterPressed();
    // Returning before the base handler keeps the list's own Enter handling from running as well.
    return;
  }
  // Comparing rows means keys that do not move the selection, such as Up on the first row, emit
  // nothing.
  const int row_before = currentRow();
  QListWidget::keyPressEvent(event);
  if (currentRow() != row_before) emit userSelected();
}
