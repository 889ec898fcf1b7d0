#include "HintTimings.h"

#include <QApplication>
#include <QHelpEvent>
#include <QProxyStyle>
#include <QToolTip>
#include <QWidget>

namespace {

class HintDelayStyle : public QProxyStyle {
 public:
  int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                QStyleHintReturn* returnData) const override {
    if (hint == SH_ToolTip_WakeUpDelay) return kHintDelayMs;
    return QProxyStyle::styleHint(hint, option, widget, returnData);
  }
};

}  // namespace

bool HintPresenter::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::ToolTip || !watched->isWidgetType()) return false;
  auto* widget = static_cast<QWidget*>(watched);
  if (widget->toolTip().isEmpty()) return false;  // let the parent offer its own hint
  QString text = widget->toolTip();
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  while (text.endsWith(u'\n')) text.chop(1);
  const auto* help = static_cast<QHelpEvent*>(event);
  QToolTip::showText(help->globalPos(), text, widget, QRect(), kHintShowMs);
  return true;
}

void ApplyHintTimings(QApplication& app) {
  app.setStyle(new HintDelayStyle);
  app.installEventFilter(new HintPresenter(&app));
}
