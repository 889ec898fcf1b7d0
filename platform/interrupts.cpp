#include "platform/interrupts.h"

#include <atomic>
#include <condition_variable>
#include <csignal>
#include <mutex>

#ifdef _WIN32
#include <windows.h>
#endif

namespace platform {

namespace {

std::mutex guard;
int writesInProgress = 0;  // InterruptsHeldBack alive now
bool noting = false;       // NoteInterrupts was called

}  // namespace

#ifndef _WIN32

namespace {

constexpr int kInterrupts[] = {SIGINT, SIGTERM, SIGHUP};
constexpr int kInterruptCount = sizeof kInterrupts / sizeof kInterrupts[0];

volatile std::sig_atomic_t arrived = 0;  // the last interrupt that arrived, 0 for none
struct sigaction previous[kInterruptCount];

extern "C" void RememberInterrupt(int signal) { arrived = signal; }

// Our handler for every interrupt not ignored; `save` keeps the previous actions.
void CatchInterrupts(bool save) {
  for (int i = 0; i < kInterruptCount; ++i) {
    struct sigaction current {};
    if (::sigaction(kInterrupts[i], nullptr, &current) != 0) continue;
    if (current.sa_handler == SIG_IGN) continue;
    struct sigaction caught {};
    caught.sa_handler = RememberInterrupt;
    caught.sa_flags = SA_RESTART;
    sigfillset(&caught.sa_mask);
    ::sigaction(kInterrupts[i], &caught, save ? &previous[i] : nullptr);
  }
}

void RestoreAndObey() {
  for (int i = 0; i < kInterruptCount; ++i) {
    if (previous[i].sa_handler != SIG_IGN) ::sigaction(kInterrupts[i], &previous[i], nullptr);
  }
  if (const int signal = arrived) {
    arrived = 0;
    std::raise(signal);
  }
}

}  // namespace

InterruptsHeldBack::InterruptsHeldBack() {
  const std::lock_guard<std::mutex> lock(guard);
  if (writesInProgress++ == 0 && !noting) {
    for (int i = 0; i < kInterruptCount; ++i) ::sigaction(kInterrupts[i], nullptr, &previous[i]);
    CatchInterrupts(false);
  }
}

InterruptsHeldBack::~InterruptsHeldBack() {
  const std::lock_guard<std::mutex> lock(guard);
  if (--writesInProgress == 0 && !noting) RestoreAndObey();
}

void NoteInterrupts() {
  const std::lock_guard<std::mutex> lock(guard);
  noting = true;
  CatchInterrupts(false);
}

bool InterruptNoted() { return noting && arrived != 0; }

#else  // _WIN32

namespace {

std::condition_variable writesEnded;
std::atomic<bool> arrived{false};

// Runs on a thread of its own: a Ctrl-C is noted when the program notes them; otherwise, and
// for a closed console, the program ends (FALSE: the system's handling) once no write is in
// progress.
BOOL WINAPI OnConsoleEvent(DWORD event) {
  if (event != CTRL_C_EVENT && event != CTRL_BREAK_EVENT && event != CTRL_CLOSE_EVENT) {
    return FALSE;
  }
  std::unique_lock<std::mutex> lock(guard);
  if (noting && event != CTRL_CLOSE_EVENT) {
    arrived = true;
    return TRUE;
  }
  writesEnded.wait(lock, [] { return writesInProgress == 0; });
  return FALSE;
}

void ListenToTheConsole() {
  static const bool listening = SetConsoleCtrlHandler(OnConsoleEvent, TRUE) != 0;
  (void)listening;
}

}  // namespace

InterruptsHeldBack::InterruptsHeldBack() {
  ListenToTheConsole();
  const std::lock_guard<std::mutex> lock(guard);
  ++writesInProgress;
}

InterruptsHeldBack::~InterruptsHeldBack() {
  {
    const std::lock_guard<std::mutex> lock(guard);
    --writesInProgress;
  }
  writesEnded.notify_all();
}

void NoteInterrupts() {
  ListenToTheConsole();
  const std::lock_guard<std::mutex> lock(guard);
  noting = true;
}

bool InterruptNoted() { return arrived; }

#endif

}  // namespace platform
