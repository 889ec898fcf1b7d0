#pragma once
// The picture of the selected sound: each channel's peaks per pixel column, one band per
// channel, and a line where playback is.
#include <QWidget>
#include <vector>

#include "waveform.h"

class TWaveformView : public QWidget {
  Q_OBJECT
 public:
  explicit TWaveformView(QWidget* parent = nullptr);

  // The peaks (one row per channel, one column per pixel), or none with a caption in their
  // place ("Decoding...", why the sound cannot be drawn).
  void SetPeaks(std::vector<std::vector<kelbrin::PeakColumn>> peaks);
  void SetCaption(const QString& caption);
  // Where playback is, 0 .. 1; below 0 hides the line.
  void SetPosition(double fraction);

  const std::vector<std::vector<kelbrin::PeakColumn>>& Peaks() const { return peaks_; }
  const QString& Caption() const { return caption_; }
  double Position() const { return position_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  std::vector<std::vector<kelbrin::PeakColumn>> peaks_;
  QString caption_;
  double position_ = -1.0;
};
