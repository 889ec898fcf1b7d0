#pragma once
// Interrupts (Ctrl-C, SIGTERM, SIGHUP; on Windows Ctrl-C, Ctrl-Break and a closed console) held
// back while a file is being written, so that a write finishes or puts the old bytes back before
// the program obeys, and noted instead of obeyed by a run over many files, which then stops
// after the file in hand.

namespace platform {

// While one lives, an interrupt waits; it is obeyed (the program ends as it would have) once
// the last one ends, unless the program notes interrupts (NoteInterrupts).
class InterruptsHeldBack {
 public:
  InterruptsHeldBack();
  ~InterruptsHeldBack();
  InterruptsHeldBack(const InterruptsHeldBack&) = delete;
  InterruptsHeldBack& operator=(const InterruptsHeldBack&) = delete;
};

// From now on an interrupt does not end the program: it is noted for InterruptNoted. An
// interrupt the program was started to ignore stays ignored.
void NoteInterrupts();

// Whether an interrupt arrived since NoteInterrupts.
bool InterruptNoted();

}  // namespace platform
