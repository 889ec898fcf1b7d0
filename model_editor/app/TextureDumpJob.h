#pragma once
// One texture list dump on a worker thread. Progress reaches the owner's thread as queued
// signals, so the window stays responsive without ever re-entering its own event handling;
// a stop request is honoured between files and between the walk's folders. A failure on any
// of the run's threads ends it as a failed run (DumpResult::failure), never the program.
#include <QObject>
#include <QThread>
#include <QTimer>
#include <atomic>
#include <functional>
#include <memory>
#include <string>

#include "model_editor/core/TextureDump.h"

class TextureDumpJob : public QObject {
  Q_OBJECT

 public:
  explicit TextureDumpJob(QObject* parent = nullptr);
  // Stops a run still going and waits for its thread.
  ~TextureDumpJob() override;

  // Starts a run; false (and nothing started) while one is still going.
  bool Start(const DumpOptions& options);
  void RequestStop() { stopRequested_ = true; }
  // Called each time the run asks whether to stop, before it looks, on the worker thread or
  // the walk's; set before Start. Tests hold the run there to act at a known point of it,
  // or throw there to fail it.
  void SetStopGate(std::function<void()> gate) { stopGate_ = std::move(gate); }
  bool Running() const { return thread_ != nullptr; }
  // How often the owner's thread looks at the counts (50 ms unless set); the worker only stores
  // them, as a wake-up or a redraw per file would cost more than reading the files.
  void SetProgressInterval(int milliseconds) { progressTimer_.setInterval(milliseconds); }

  // The latest counts; read them when progressed() arrives.
  int Found() const { return found_; }
  int Read() const { return read_; }
  int Errors() const { return errors_; }

 signals:
  // The counts changed: at most one signal per progress interval, so a busy receiver gets the
  // latest counts, never a backlog. The end signals carry the exact counts.
  void progressed();
  void walkDone(int found);
  // Path bytes and what the model's load met.
  void failed(int errors, const std::string& path, const messages::Messages& problems);
  void finished(const DumpResult& result);

 private:
  void DeliverProgress();
  void Finish();

  std::unique_ptr<QThread> thread_;
  std::function<void()> stopGate_;
  QTimer progressTimer_;                                  // runs while the job does
  int shownFound_ = 0, shownRead_ = 0, shownErrors_ = 0;  // as the last progressed() had them
  DumpResult result_;
  std::atomic<bool> stopRequested_{false};
  std::atomic<int> found_{0};
  std::atomic<int> read_{0};
  std::atomic<int> errors_{0};
};
