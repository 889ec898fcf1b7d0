#include "TextureNameListThread.h"

#include <utility>

namespace {

// Names queued before a waiting thread is woken: a wake-up is a system call, dearer than
// adding a name, and nothing needs the list before the end of the run.
constexpr std::size_t kNamesPerWakeUp = 256;

}  // namespace

TextureNameListThread::TextureNameListThread(const NameCompare& compare)
    : names_(compare), thread_([this] { AddQueuedNames(); }) {}

TextureNameListThread::~TextureNameListThread() {
  if (!thread_.joinable()) return;
  {
    std::lock_guard lock(mutex_);
    ending_ = true;
    dropping_ = true;
  }
  more_.notify_one();
  thread_.join();
}

void TextureNameListThread::Add(const std::string& name) {
  std::lock_guard lock(mutex_);
  // The list broke off: the run ends now rather than read on for a list it cannot have.
  if (failure_) std::rethrow_exception(failure_);
  queued_.push_back(name);
  if (waiting_ && queued_.size() >= kNamesPerWakeUp) more_.notify_one();
}

std::vector<std::string> TextureNameListThread::TakeNames() {
  {
    std::lock_guard lock(mutex_);
    ending_ = true;
  }
  more_.notify_one();
  thread_.join();
  if (failure_) std::rethrow_exception(failure_);
  return names_.TakeNames();
}

void TextureNameListThread::AddQueuedNames() {
  std::vector<std::string> batch;
  while (true) {
    {
      std::unique_lock lock(mutex_);
      waiting_ = true;
      more_.wait(lock, [this] { return !queued_.empty() || ending_; });
      waiting_ = false;
      if (dropping_ || (queued_.empty() && ending_)) return;
      batch.swap(queued_);
    }
    // Nothing may escape a thread: a failed allocation or comparison goes to the caller.
    try {
      for (const std::string& name : batch) names_.Add(name);
    } catch (...) {
      // The list is incomplete from here on; the caller learns why when it takes the names.
      std::lock_guard lock(mutex_);
      failure_ = std::current_exception();
      return;
    }
    batch.clear();
  }
}
