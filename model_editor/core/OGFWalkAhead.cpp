/*
 * Runs FindOGFFiles on a thread of its own and queues each path it finds under the mutex; Take
 * moves the queue to the reader, waiting on the condition variable when asked. Walk sets the end,
 * the stop and any exception together, so a reader that sees the end also sees why.
 */
#include "OGFWalkAhead.h"

#include <iterator>
#include <utility>

#include "OGFFolderWalk.h"

OGFWalkAhead::OGFWalkAhead(const std::string& folder, std::function<bool()> stopRequested)
    : stopRequested_(std::move(stopRequested)), thread_([this, folder] { Walk(folder); }) {}

OGFWalkAhead::~OGFWalkAhead() {
  // Set before the join, so both callbacks return false and the walk breaks off at its next path
  // or folder instead of finishing the tree.
  cancelled_ = true;
  thread_.join();
}

void OGFWalkAhead::Walk(const std::string& folder) {
  bool stopped = false;
  std::exception_ptr failure;
  // Nothing may escape a thread: whatever breaks the walk off is handed to the reader.
  try {
    FindOGFFiles(
        folder,
        [this](const std::string& path) {
          std::lock_guard lock(mutex_);
          pending_.push_back(path);
          if (waiting_) more_.notify_one();
          return !cancelled_.load(std::memory_order_relaxed);
        },
        [this, &stopped] {
          stopped = cancelled_.load(std::memory_order_relaxed) ||
                    (stopRequested_ && stopRequested_());
          return !stopped;
        });
  } catch (...) {
    failure = std::current_exception();
  }
  std::lock_guard lock(mutex_);
  ended_ = true;
  stopped_ = stopped;
  failure_ = failure;
  // Wakes a waiting reader even with nothing pending, since its wait also ends once ended_ is set.
  more_.notify_one();
}

bool OGFWalkAhead::Take(std::vector<std::string>& paths, bool wait) {
  std::unique_lock lock(mutex_);
  if (wait) {
    waiting_ = true;
    more_.wait(lock, [this] { return !pending_.empty() || ended_; });
    waiting_ = false;
  }
  if (failure_) std::rethrow_exception(failure_);
  paths.insert(paths.end(), std::make_move_iterator(pending_.begin()),
               std::make_move_iterator(pending_.end()));
  pending_.clear();
  return ended_;
}

bool OGFWalkAhead::Stopped() {
  std::lock_guard lock(mutex_);
  return stopped_;
}
