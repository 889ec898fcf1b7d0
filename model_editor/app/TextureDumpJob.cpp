#include "TextureDumpJob.h"

#include "NameCollation.h"
#include "model_editor/core/RunFailure.h"

TextureDumpJob::TextureDumpJob(QObject* parent) : QObject(parent) {
  qRegisterMetaType<std::string>("std::string");
  qRegisterMetaType<DumpResult>("DumpResult");
  progressTimer_.setInterval(50);
  connect(&progressTimer_, &QTimer::timeout, this, &TextureDumpJob::DeliverProgress);
}

TextureDumpJob::~TextureDumpJob() {
  if (!thread_) return;
  RequestStop();
  thread_->wait();
}

bool TextureDumpJob::Start(const DumpOptions& options) {
  if (thread_) return false;
  stopRequested_ = false;
  found_ = 0;
  shownFound_ = shownRead_ = shownErrors_ = 0;
  read_ = 0;
  errors_ = 0;
  thread_.reset(QThread::create([this, options] {
    DumpEvents events;
    events.onFound = [this](int found, const std::string&) { found_ = found; };
    events.onWalkDone = [this](int found) { emit walkDone(found); };
    events.onRead = [this](int read) { read_ = read; };
    events.onError = [this](int errors, const std::string& path,
                            const messages::Messages& problems) {
      errors_ = errors;
      emit failed(errors, path, problems);
    };
    events.shouldStop = [this] {
      if (stopGate_) stopGate_();
      return stopRequested_.load();
    };
    // Nothing may escape the worker: the run then ends as a failed one, with its reason.
    try {
      // The collation's caches belong to this run's thread.
      NameCollation collation;
      result_ = RunTextureDump(options, events,
                               [&collation](std::string_view a, std::string_view b) {
                                 return collation.Compare(a, b);
                               });
    } catch (...) {
      result_ = DumpResult{};
      result_.failure = DescribeFailure(std::current_exception());
    }
  }));
  // Queued: the thread has ended, and its result is complete, when this runs.
  connect(thread_.get(), &QThread::finished, this, &TextureDumpJob::Finish, Qt::QueuedConnection);
  thread_->start();
  progressTimer_.start();
  return true;
}

// The worker only stores its counts; this timer on the owner's thread looks at them, so a run
// of many small files costs the owner's thread no wake-up per file.
void TextureDumpJob::DeliverProgress() {
  const int found = found_, read = read_, errors = errors_;
  if (found == shownFound_ && read == shownRead_ && errors == shownErrors_) return;
  shownFound_ = found;
  shownRead_ = read;
  shownErrors_ = errors;
  emit progressed();
}

void TextureDumpJob::Finish() {
  progressTimer_.stop();
  thread_->wait();
  thread_.reset();
  emit finished(result_);
}
