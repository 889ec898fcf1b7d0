/*
 * Draws each status picture into a transparent 33-pixel square. The shared helper paints the
 * rimmed circle, then leaves a rounded white 4-pixel pen set, which the caller's lambda uses to
 * stroke its mark.
 */
#include "StatusPictures.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>

namespace {

constexpr int kSide = 33;

// Paints a filled circle and hands the painter on for the white mark.
template <typename DrawMark>
QPixmap Picture(QColor fill, QColor rim, DrawMark drawMark) {
  QImage image(kSide, kSide, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(rim, 1.5));
  painter.setBrush(fill);
  // The 1.5 inset keeps the 1.5-wide rim inside the image: the ellipse spans 1.5 to 31.5 of 33.
  painter.drawEllipse(QRectF(1.5, 1.5, kSide - 3, kSide - 3));
  painter.setPen(QPen(Qt::white, 4.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  painter.setBrush(Qt::NoBrush);
  drawMark(painter);
  painter.end();
  return QPixmap::fromImage(image);
}

}  // namespace

QPixmap MakeSuccessPicture() {
  return Picture(QColor(0x2E, 0xA8, 0x3A), QColor(0x1B, 0x6E, 0x24), [](QPainter& p) {
    QPainterPath tick;
    tick.moveTo(9.5, 17.0);
    tick.lineTo(14.5, 22.5);
    tick.lineTo(24.0, 11.0);
    p.drawPath(tick);
  });
}

QPixmap MakeFailurePicture() {
  return Picture(QColor(0xD3, 0x2F, 0x2F), QColor(0x8E, 0x1B, 0x1B), [](QPainter& p) {
    // Both diagonals of the square from 11 to 22 meet at 16.5, the circle's centre.
    p.drawLine(QPointF(11.0, 11.0), QPointF(22.0, 22.0));
    p.drawLine(QPointF(22.0, 11.0), QPointF(11.0, 22.0));
  });
}
