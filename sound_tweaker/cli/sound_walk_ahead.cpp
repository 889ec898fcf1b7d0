#include "sound_walk_ahead.h"

#include <iterator>
#include <utility>

#include "sound_folder_walk.h"

namespace kelbrin::cli {

SoundWalkAhead::SoundWalkAhead(std::vector<std::string> folders)
    : thread_([this, folders = std::move(folders)] { Walk(folders); }) {}

SoundWalkAhead::~SoundWalkAhead() {
  cancelled_ = true;
  thread_.join();
}

void SoundWalkAhead::Hand(WalkFind&& find) {
  std::lock_guard lock(mutex_);
  pending_.push_back(std::move(find));
  if (waiting_) more_.notify_one();
}

void SoundWalkAhead::Walk(const std::vector<std::string>& folders) {
  std::exception_ptr failure;
  // Nothing may escape a thread: whatever breaks the walk off is handed to the reader.
  try {
    const auto keepWalking = [this] { return !cancelled_.load(std::memory_order_relaxed); };
    for (const std::string& folder : folders) {
      if (!keepWalking()) break;
      WalkSoundFolder(
          folder,
          [this](std::string&& path) {
            Hand({std::move(path), 0});
          },
          [this](const std::string& unlisted, int error) {
            Hand({unlisted, error});
          },
          keepWalking);
    }
  } catch (...) {
    failure = std::current_exception();
  }
  std::lock_guard lock(mutex_);
  ended_ = true;
  failure_ = failure;
  more_.notify_one();
}

bool SoundWalkAhead::Take(std::vector<WalkFind>& finds) {
  std::unique_lock lock(mutex_);
  waiting_ = true;
  more_.wait(lock, [this] { return !pending_.empty() || ended_; });
  waiting_ = false;
  if (failure_) std::rethrow_exception(failure_);
  finds.insert(finds.end(), std::make_move_iterator(pending_.begin()),
               std::make_move_iterator(pending_.end()));
  pending_.clear();
  return ended_;
}

}  // namespace kelbrin::cli
