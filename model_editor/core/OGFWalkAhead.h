#pragma once
// The folder walk of the dump on a thread of its own, so that the models found first can be
// read while the walk goes on. Paths come out in the walk's order.
#include <atomic>
#include <condition_variable>
#include <exception>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class OGFWalkAhead {
 public:
  // Starts walking `folder` (see FindOGFFiles). `stopRequested` is asked on the walk's thread
  // before each folder is listed; true ends the walk there (Stopped).
  OGFWalkAhead(const std::string& folder, std::function<bool()> stopRequested);
  // Stops the walk where it is and waits for its thread.
  ~OGFWalkAhead();
  OGFWalkAhead(const OGFWalkAhead&) = delete;
  OGFWalkAhead& operator=(const OGFWalkAhead&) = delete;

  // Appends the paths found since the last call to `paths`; with `wait`, first waits until
  // there is at least one or the walk has ended. True once the walk has ended and every path
  // it found has been handed over. Rethrows what broke the walk off (a failed allocation, or
  // what `stopRequested` threw), on the caller's thread.
  bool Take(std::vector<std::string>& paths, bool wait);
  // Whether the walk ended because `stopRequested` said so. Meaningful once Take gave true.
  bool Stopped();

 private:
  void Walk(const std::string& folder);

  std::function<bool()> stopRequested_;
  std::mutex mutex_;
  std::condition_variable more_;
  std::vector<std::string> pending_;
  bool ended_ = false;
  bool stopped_ = false;
  bool waiting_ = false;  // the reader waits: only then is a new path worth a wake-up
  std::exception_ptr failure_;
  std::atomic<bool> cancelled_{false};
  std::thread thread_;  // last, so that it starts with everything above in place
};
