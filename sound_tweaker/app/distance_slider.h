#pragma once
// The listener's distance from the sound, in tenths of a metre, with the record's AI distance
// marked under the groove.
#include <QSlider>

class TDistanceSlider : public QSlider {
  Q_OBJECT
 public:
  explicit TDistanceSlider(QWidget* parent = nullptr);
  // The value marked (tenths of a metre), or below 0 for no mark.
  void SetMark(int value);
  int Mark() const { return mark_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  int mark_ = -1;
};
