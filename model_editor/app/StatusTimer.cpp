/*
 * Wraps one single-shot QTimer and forwards its timeout as the interface's signal; the 15000
 * interval is what interval() reports before the first start.
 */
#include "StatusTimer.h"

ToolkitStatusTimer::ToolkitStatusTimer(QObject* parent) : StatusTimer(parent) {
  timer_.setSingleShot(true);
  timer_.setTimerType(Qt::PreciseTimer);  // a restarted status gets its full time
  timer_.setInterval(15000);
  connect(&timer_, &QTimer::timeout, this, &StatusTimer::timeout);
}

void ToolkitStatusTimer::start(int milliseconds) { timer_.start(milliseconds); }
