#pragma once
// A folder walk on a thread of its own, handing what it finds to the reader as it goes, so that
// the first files are read while the walk is still listing folders. Both tools' -r walks and
// Tavrin's dump use it; what a find is (a path, a path or an unlisted folder) is theirs.
//
// The walk function runs on the walk's thread. It hands each find over with Hand, asks
// KeepWalking between steps (false once the reader is gone), and returns whether it ended
// early because it was asked to stop (Stopped). Whatever it throws is rethrown by Take on the
// reader's thread. C++ standard library only.
#include <atomic>
#include <condition_variable>
#include <exception>
#include <functional>
#include <iterator>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

namespace walk_ahead {

template <typename Find>
class WalkAhead {
 public:
  using WalkFunction = std::function<bool(WalkAhead&)>;

  // Starts `walk` on a thread of its own.
  explicit WalkAhead(WalkFunction walk)
      : walk_(std::move(walk)), thread_([this] { Run(); }) {}
  // Stops the walk where it is (KeepWalking turns false) and waits for its thread.
  ~WalkAhead() {
    cancelled_ = true;
    thread_.join();
  }
  WalkAhead(const WalkAhead&) = delete;
  WalkAhead& operator=(const WalkAhead&) = delete;

  // For the walk: hands one find to the reader.
  void Hand(Find&& find) {
    std::lock_guard lock(mutex_);
    pending_.push_back(std::move(find));
    if (waiting_) more_.notify_one();
  }
  // For the walk: false once the reader is gone.
  bool KeepWalking() const { return !cancelled_.load(std::memory_order_relaxed); }

  // Appends what was found since the last call to `finds`; with `wait`, first waits until
  // there is something or the walk has ended. True once the walk has ended and everything it
  // found has been handed over. Rethrows what broke the walk off, on the caller's thread.
  bool Take(std::vector<Find>& finds, bool wait = true) {
    std::unique_lock lock(mutex_);
    if (wait) {
      waiting_ = true;
      more_.wait(lock, [this] { return !pending_.empty() || ended_; });
      waiting_ = false;
    }
    if (failure_) std::rethrow_exception(failure_);
    finds.insert(finds.end(), std::make_move_iterator(pending_.begin()),
                 std::make_move_iterator(pending_.end()));
    pending_.clear();
    return ended_;
  }
  // Whether the walk said it ended because it was asked to stop. Meaningful once Take gave true.
  bool Stopped() {
    std::lock_guard lock(mutex_);
    return stopped_;
  }

 private:
  void Run() {
    bool stopped = false;
    std::exception_ptr failure;
    // Nothing may escape a thread: whatever breaks the walk off is handed to the reader.
    try {
      stopped = walk_(*this);
    } catch (...) {
      failure = std::current_exception();
    }
    std::lock_guard lock(mutex_);
    ended_ = true;
    stopped_ = stopped;
    failure_ = failure;
    more_.notify_one();
  }

  WalkFunction walk_;
  std::mutex mutex_;
  std::condition_variable more_;
  std::vector<Find> pending_;
  bool ended_ = false;
  bool stopped_ = false;
  bool waiting_ = false;  // the reader waits: only then is a new find worth a wake-up
  std::exception_ptr failure_;
  std::atomic<bool> cancelled_{false};
  std::thread thread_;  // last, so that it starts with everything above in place
};

}  // namespace walk_ahead
