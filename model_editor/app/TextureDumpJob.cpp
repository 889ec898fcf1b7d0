#include "TextureDumpJob.h"

#include "NameCollation.h"

TextureDumpJob::TextureDumpJob(QObject* parent) : QObject(parent) {
  qRegisterMetaType<std::string>("std::string");
  qRegisterMetaType<DumpResult>("DumpResult");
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
        emit progressed();
      },
      Qt::QueuedConnection);
}

void TextureDumpJob::Finish() {
  thread_->wait();
  thread_.reset();
  emit finished(result_);
}
