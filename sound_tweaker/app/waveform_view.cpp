/*
 * Draws the sound's picture inside a one-pixel frame: either the caption, centred, or the peak
 * rows stacked as equal bands, with the playback line drawn over them. SetPeaks and SetCaption
 * each clear the other, so at most one of the two is shown; SetPosition repaints only when the
 * fraction changes.
 */
#include "waveform_view.h"

#include <QPainter>
#include <algorithm>

TWaveformView::TWaveformView(QWidget* parent) : QWidget(parent) {
  setAutoFillBackground(true);
  QPalette colours = palette();
  colours.setColor(QPalette::Window, colours.color(QPalette::Base));
  setPalette(colours);
}

void TWaveformView::SetPeaks(std::vector<std::vector<kelbrin::PeakColumn>> peaks) {
  peaks_ = std::move(peaks);
  caption_.clear();
  update();
}

void TWaveformView::SetCaption(const QString& caption) {
  peaks_.clear();
  caption_ = caption;
  update();
}

void TWaveformView::SetPosition(double fraction) {
  if (fraction == position_) return;
  position_ = fraction;
  update();
}

void TWaveformView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setPen(palette().color(QPalette::Mid));
  painter.drawRect(rect().adjusted(0, 0, -1, -1));
  if (!caption_.isEmpty()) {
    painter.setPen(palette().color(QPalette::PlaceholderText));
    painter.drawText(rect(), Qt::AlignCenter, caption_);
    return;
  }
  if (peaks_.empty()) return;
  const int bands = static_cast<int>(peaks_.size());
  // The inner height is split evenly, e.g. 102 pixels and 2 channels give bands of 50; the floor
  // of 1 keeps a very short view from getting zero-height bands.
  const int bandHeight = std::max(1, (height() - 2) / bands);
  painter.setPen(palette().color(QPalette::Highlight));
  for (int b = 0; b < bands; ++b) {
    const int middle = 1 + b * bandHeight + bandHeight / 2;
    const double half = bandHeight / 2.0;
    const auto& row = peaks_[static_cast<std::size_t>(b)];
    // Columns beyond the inner width are not drawn, so wider peak rows are cut at the right edge.
    const int columns = std::min(static_cast<int>(row.size()), width() - 2);
    for (int x = 0; x < columns; ++x) {
      const kelbrin::PeakColumn& column = row[static_cast<std::size_t>(x)];
      // Peaks are clamped to -1 .. 1 and High maps upward: a High of 1 in a 50-pixel band reaches
      // middle - 25.
      const int top = middle - static_cast<int>(std::clamp(column.High, -1.0f, 1.0f) * half);
      const int bottom = middle - static_cast<int>(std::clamp(column.Low, -1.0f, 1.0f) * half);
      painter.drawLine(1 + x, top, 1 + x, bottom);
    }
  }
  if (position_ >= 0.0) {
    painter.setPen(palette().color(QPalette::Text));
    // A fraction of 0.5 in a 202-pixel view puts the line at x = 101.
    const int x = 1 + static_cast<int>(position_ * (width() - 2));
    painter.drawLine(x, 1, x, height() - 2);
  }
}
