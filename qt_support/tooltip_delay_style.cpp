/*
 * A proxy style that answers only the tooltip wake-up hint with its own delay, passing every other
 * hint on.
 */
#include "tooltip_delay_style.h"

namespace qt_support {

int TooltipDelayStyle::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                                 QStyleHintReturn* returnData) const {
  if (hint == SH_ToolTip_WakeUpDelay) return wakeUpDelayMs_;
  return QProxyStyle::styleHint(hint, option, widget, returnData);
}

}  // namespace qt_support
