#include "OGFWalkAhead.h"

#include <iterator>

#include "OGFFolderWalk.h"

OGFWalkAhead::OGFWalkAhead(const std::string& folder)
    : thread_([this, folder] {
        FindOGFFiles(folder, [this](const std::string& path) {
          std::lock_guard lock(mutex_);
          pending_.push_back(path);
          if (waiting_) more_.notify_one();
          return !cancelled_.load(std::memory_order_relaxed);
        });
        std::lock_guard lock(mutex_);
        ended_ = true;
        more_.notify_one();
      }) {}

OGFWalkAhead::~OGFWalkAhead() {
  cancelled_ = true;
  thread_.join();
}

bool OGFWalkAhead::Take(std::vector<std::string>& paths, bool wait) {
  std::unique_lock lock(mutex_);
  if (wait) {
    waiting_ = true;
    more_.wait(lock, [this] { return !pending_.empty() || ended_; });
    waiting_ = false;
  }
  paths.insert(paths.end(), std::make_move_iterator(pending_.begin()),
               std::make_move_iterator(pending_.end()));
  pending_.clear();
  return ended_;
}
