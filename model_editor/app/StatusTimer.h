#pragma once
// The status icon's timer (tWait): how long a status stays. The window runs on the toolkit's
// timer; tests give it one they move on by hand, so the times are checked without waiting.
#include <QObject>
#include <QTimer>

class StatusTimer : public QObject {
  Q_OBJECT

 public:
  using QObject::QObject;

  // Starts the timer, or starts it again, to time out once after `milliseconds`.
  virtual void start(int milliseconds) = 0;
  virtual void stop() = 0;
  virtual bool isActive() const = 0;
  // The time the last start was given; 15000 before any.
  virtual int interval() const = 0;
  // What is left of it while active, else -1.
  virtual int remainingTime() const = 0;

 signals:
  void timeout();
};

// The toolkit's timer, precise to the millisecond.
class ToolkitStatusTimer : public StatusTimer {
  Q_OBJECT

 public:
  explicit ToolkitStatusTimer(QObject* parent = nullptr);

  void start(int milliseconds) override;
  void stop() override { timer_.stop(); }
  bool isActive() const override { return timer_.isActive(); }
  int interval() const override { return timer_.interval(); }
  int remainingTime() const override { return timer_.remainingTime(); }

 private:
  QTimer timer_;
};
