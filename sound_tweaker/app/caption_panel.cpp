/*
 * A QLabel that draws one of three bevels and turns mouse input into two signals. Each press emits
 * mouseDown with the held modifiers. A release emits clicked only after a press on the panel, and
 * only when the pointer is still inside it.
 */
#include "caption_panel.h"

#include <QMouseEvent>

TCaptionPanel::TCaptionPanel(QWidget* parent) : QLabel(parent) {
  setAlignment(Qt::AlignCenter);
  // Plain text shows a file or folder name containing markup characters literally, instead of
  // letting the label render it as rich text.
  setTextFormat(Qt::PlainText);
  SetBevel(Bevel::Raised);
}

void TCaptionPanel::SetBevel(Bevel bevel) {
  switch (bevel) {
    case Bevel::Raised:
      setFrameStyle(QFrame::Panel | QFrame::Raised);
      break;
    case Bevel::Lowered:
      setFrameStyle(QFrame::Panel | QFrame::Sunken);
      break;
    case Bevel::None:
      setFrameStyle(QFrame::NoFrame);
      break;
  }
}

void TCaptionPanel::mousePressEvent(QMouseEvent* event) {
  // Remembered so that the release can tell whether a press on this panel came first.
  pressed_ = true;
  emit mouseDown(event->modifiers());
  QLabel::mousePressEvent(event);
}

void TCaptionPanel::mouseReleaseEvent(QMouseEvent* event) {
  const bool was_pressed = pressed_;
  // Cleared before anything else, so each press yields at most one clicked.
  pressed_ = false;
  QLabel::mouseReleaseEvent(event);
  // Releasing outside the panel cancels the click, as with a button.
  if (was_pressed && rect().contains(event->position().toPoint())) emit clicked();
}
