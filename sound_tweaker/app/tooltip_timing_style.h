#pragma once
// Quick tooltips: the window's hints appear 50 ms after the mouse comes to rest.
#include <QProxyStyle>

class TTooltipTimingStyle : public QProxyStyle {
 public:
  static constexpr int kWakeUpDelayMs = 50;

  using QProxyStyle::QProxyStyle;

  int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                QStyleHintReturn* return_data) const override {
    if (hint == SH_ToolTip_WakeUpDelay) return kWakeUpDelayMs;
    return QProxyStyle::styleHint(hint, option, widget, return_data);
  }
};
