#include "file_list_box.h"

#include <QHelpEvent>
#include <QKeyEvent>
#include <QToolTip>

TFileListBox::TFileListBox(QWidget* parent) : QListWidget(parent) {
  setSelectionMode(QAbstractItemView::SingleSelection);
  setUniformItemSizes(true);
  connect(this, &QListWidget::itemClicked, this, [this] { emit userSelected(); });
}

void TFileListBox::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    emit enterPressed();
    return;
  }
  const int row_before = currentRow();
  QListWidget::keyPressEvent(event);
  if (currentRow() != row_before) emit userSelected();
}

bool TFileListBox::viewportEvent(QEvent* event) {
  if (event->type() != QEvent::ToolTip) return QListWidget::viewportEvent(event);
  const auto* help = static_cast<QHelpEvent*>(event);
  const QListWidgetItem* entry = itemAt(help->pos());
  const bool cut = entry && viewport()->fontMetrics().horizontalAdvance(entry->text()) >
                                viewport()->width() - 2 * spacing() - 8;
  if (cut) {
    QToolTip::showText(help->globalPos(), entry->text(), viewport(), visualItemRect(entry));
  } else {
    QToolTip::hideText();
  }
  return true;
}
