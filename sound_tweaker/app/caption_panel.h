#pragma once
// A bevelled panel with a one-line caption that reports clicks, as the window's
// folder, file-name and status strips need.
#include <QLabel>

class QMouseEvent;

class TCaptionPanel : public QLabel {
  Q_OBJECT
 public:
  enum class Bevel { Raised, Lowered, None };

  explicit TCaptionPanel(QWidget* parent = nullptr);

  void SetBevel(Bevel bevel);

 signals:
  // Mouse button went down, with the modifiers held at that moment.
  void mouseDown(Qt::KeyboardModifiers modifiers);
  // Mouse button released over the panel after a press on it.
  void clicked();

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  bool pressed_ = false;
};
