#include "TextureDumpJob.h"

#include "NameCollation.h"

TextureDumpJob::TextureDumpJob(QObject* parent) : QObject(parent) {
  qRegisterMetaType<std::string>("std::string");
  qRegisterMetaType<DumpResult>("DumpResult");
  progressTimer_.setSingleShot(true);
  progressTimer_.setInterval(50);
  connect(&progressTimer_, &QTimer::timeout, this, [this] {
    if (!progressHeld_) return;
    progressHeld_ = false;
    DeliverProgress();
  });
}

TextureDumpJob::~TextureDumpJob() {
  if (!thread_) return;
  RequestStop();
  thread_->wait();
}

bool TextureDumpJob::Start(const DumpOptions& options) {
  if (thread_) return false;
  stopRequested_ = false;
  progressQueued_ = false;
  found_ = 0;
  read_ = 0;
  errors_ = 0;
  thread_.reset(QThread::create([this, options] {
    DumpEvents events;
    events.onFound = [this](int found, const std::string&) {
      found_ = found;
      Progressed();
    };
    events.onWalkDone = [this](int found) { emit walkDone(found); };
    events.onRead = [this](int read) {
      read_ = read;
      Progressed();
    };
    events.onError = [this](int errors, const std::string& path, const std::string& log) {
      errors_ = errors;
      emit failed(errors, path, log);
    };
    events.shouldStop = [this] {
      if (stopGate_) stopGate_();
      return stopRequested_.load();
    };
    // The collation's caches belong to this run's thread.
    NameCollation collation;
    result_ = RunTextureDump(options, events, [&collation](std::string_view a, std::string_view b) {
      return collation.Compare(a, b);
    });
  }));
  // Queued: the thread has ended, and its result is complete, when this runs.
  connect(thread_.get(), &QThread::finished, this, &TextureDumpJob::Finish, Qt::QueuedConnection);
  thread_->start();
  return true;
}

void TextureDumpJob::Progressed() {
  if (progressQueued_.exchange(true)) return;
  QMetaObject::invokeMethod(
      this,
      [this] {
        progressQueued_ = false;
        if (progressTimer_.isActive()) {
          progressHeld_ = true;
        } else {
          DeliverProgress();
        }
      },
      Qt::QueuedConnection);
}

void TextureDumpJob::DeliverProgress() {
  progressTimer_.start();
  emit progressed();
}

void TextureDumpJob::Finish() {
  progressTimer_.stop();
  progressHeld_ = false;
  thread_->wait();
  thread_.reset();
  emit finished(result_);
}
