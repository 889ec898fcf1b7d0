#pragma once
// How soon a window's hints appear once the mouse comes to rest; each program sets its own
// delay on its application.
#include <QProxyStyle>

namespace qt_support {

class TooltipDelayStyle : public QProxyStyle {
 public:
  explicit TooltipDelayStyle(int wakeUpDelayMs) : wakeUpDelayMs_(wakeUpDelayMs) {}

  int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                QStyleHintReturn* returnData) const override;

 private:
  int wakeUpDelayMs_;
};

}  // namespace qt_support
