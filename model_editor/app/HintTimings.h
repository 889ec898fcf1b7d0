#pragma once
// How hints behave in Tavrin: they appear 200 ms after the mouse comes to rest and stay
// 15 s, so the long status texts of the status icon can be read whole.
#include <QObject>

class QApplication;

inline constexpr int kHintDelayMs = 200;
inline constexpr int kHintShowMs = 15000;

// Shows every widget's tool tip for kHintShowMs, with its CR LF line breaks as plain breaks.
class HintPresenter : public QObject {
  Q_OBJECT

 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
};

// Installs the hint delay and the presenter on the application.
void ApplyHintTimings(QApplication& app);
