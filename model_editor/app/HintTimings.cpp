/*
 * Tool tips get a short delay through an application style. An application-wide event filter then
 * shows each tip with its line breaks normalized and for kHintShowMs.
 */
#include "HintTimings.h"

#include <QApplication>
#include <QHelpEvent>
#include <QToolTip>
#include <QWidget>

#include "qt_support/tooltip_delay_style.h"

bool HintPresenter::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::ToolTip || !watched->isWidgetType()) return false;
  auto* widget = static_cast<QWidget*>(watched);
  if (widget->toolTip().isEmpty()) return false;  // let the parent offer its own hint
  QString text = widget->toolTip();
  // Trailing newlines are dropped so the tip has no empty last line.
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  while (text.endsWith(u'\n')) text.chop(1);
  const auto* help = static_cast<QHelpEvent*>(event);
  QToolTip::showText(help->globalPos(), text, widget, QRect(), kHintShowMs);
  // Returning true keeps Qt from showing its own tip for the same event.
  return true;
}

void ApplyHintTimings(QApplication& app) {
  app.setStyle(new qt_support::TooltipDelayStyle(kHintDelayMs));
  app.installEventFilter(new HintPresenter(&app));
}
