/*
 * A horizontal slider that paints a short red tick under the groove at the marked value, after the
 * standard painting. Any mark outside the slider's range, such as the default −1 when the minimum
 * is not negative, draws nothing.
 */
#include "distance_slider.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOptionSlider>

TDistanceSlider::TDistanceSlider(QWidget* parent) : QSlider(Qt::Horizontal, parent) {}

void TDistanceSlider::SetMark(int value) {
  mark_ = value;
  update();
}

void TDistanceSlider::paintEvent(QPaintEvent* event) {
  // The standard slider is painted first so that the tick lies on top of it.
  QSlider::paintEvent(event);
  if (mark_ < minimum() || mark_ > maximum()) return;
  QStyleOptionSlider option;
  initStyleOption(&option);
  const QRect handle =
      style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, this);
  // The handle's centre travels from half a handle width to width minus half a handle width. For
  // example, width 200 with a 20-pixel handle gives span 180. A mark of 500 on a 0–1000 range then
  // maps to 90, so x = 100.
  const int span = width() - handle.width();
  const int x = handle.width() / 2 +
                QStyle::sliderPositionFromValue(minimum(), maximum(), mark_, span);
  QPainter painter(this);
  painter.setPen(QPen(QColor(200, 40, 40), 2));
  // A 2-pixel-wide tick covering the bottom rows of the widget, from height − 7 to height − 1.
  painter.drawLine(x, height() - 7, x, height() - 1);
}
