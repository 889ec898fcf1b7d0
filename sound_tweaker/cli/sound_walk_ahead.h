#pragma once
// The -r folder walk of show, check and export on a thread of its own, so that the heads of
// the sounds found first are read while the walk goes on. The paths come out in the walk's
// order, which is the order of the whole list sorted (WalkSoundFolder).
#include <atomic>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

namespace kelbrin::cli {

// What the walk hands over: a sound's path, or a folder that could not be listed.
struct WalkFind {
  std::string path;
  int unlisted = 0;  // not 0: `path` is a folder that could not be (fully) listed, and why
};

class SoundWalkAhead {
 public:
  // Starts walking `folders`, one after the other.
  explicit SoundWalkAhead(std::vector<std::string> folders);
  // Stops the walk where it is and waits for its thread.
  ~SoundWalkAhead();
  SoundWalkAhead(const SoundWalkAhead&) = delete;
  SoundWalkAhead& operator=(const SoundWalkAhead&) = delete;

  // Appends what was found since the last call to `finds`, first waiting until there is
  // something or the walk has ended. True once the walk has ended and everything it found has
  // been handed over. Rethrows what broke the walk off (a failed allocation, say) on the
  // caller's thread.
  bool Take(std::vector<WalkFind>& finds);

 private:
  void Walk(const std::vector<std::string>& folders);
  void Hand(WalkFind&& find);

  std::mutex mutex_;
  std::condition_variable more_;
  std::vector<WalkFind> pending_;
  bool ended_ = false;
  bool waiting_ = false;  // the reader waits: only then is a new find worth a wake-up
  std::exception_ptr failure_;
  std::atomic<bool> cancelled_{false};
  std::thread thread_;  // last, so that it starts with everything above in place
};

}  // namespace kelbrin::cli
