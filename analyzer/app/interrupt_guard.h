#pragma once

namespace tolk {

// While it lives, Ctrl-C (SIGINT) does not end the process but sets a flag
// the run's loop checks, so the run ends cleanly and writes its outputs.
// The handler in force before is put back when it goes.
class InterruptGuard {
 public:
  InterruptGuard();
  ~InterruptGuard();
  InterruptGuard(const InterruptGuard&) = delete;
  InterruptGuard& operator=(const InterruptGuard&) = delete;

  static bool interrupted();
};

}  // namespace tolk
