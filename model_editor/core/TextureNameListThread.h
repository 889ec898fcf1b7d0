#pragma once
// The dump's TextureNameList filled on a thread of its own: ordering a new name (its sort key
// and its place among the others) takes as long as reading a few models, and the second core
// is free once the walk has ended. Names are added in the order they are handed in, so the
// list is the one TextureNameList would make in the caller's thread.
#include <condition_variable>
#include <exception>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "TextureNameList.h"

class TextureNameListThread {
 public:
  // `compare` is called on the list's thread only.
  explicit TextureNameListThread(const NameCompare& compare);
  // Drops what was not added yet and waits for the thread.
  ~TextureNameListThread();
  TextureNameListThread(const TextureNameListThread&) = delete;
  TextureNameListThread& operator=(const TextureNameListThread&) = delete;

  // Queues a name for TextureNameList::Add. Rethrows what broke the list's thread off.
  void Add(const std::string& name);
  // Waits until every queued name is in the list, then takes the names out in order
  // (TextureNameList::TakeNames). Rethrows what the comparison threw. Called once.
  std::vector<std::string> TakeNames();

 private:
  void AddQueuedNames();

  TextureNameList names_;  // touched by the list's thread only, until it has ended
  std::mutex mutex_;
  std::condition_variable more_;
  std::vector<std::string> queued_;
  bool ending_ = false;    // no more names come
  bool dropping_ = false;  // the run ended early: the queue need not be worked off
  bool waiting_ = false;   // the thread waits for a batch of names to be queued
  std::exception_ptr failure_;  // what the list's thread met; it has ended then
  std::thread thread_;  // last, so that it starts with everything above in place
};
