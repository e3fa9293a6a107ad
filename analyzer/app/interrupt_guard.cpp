/*
 * The SIGINT handler only sets a sig_atomic_t flag, which interrupted() reads. The constructor
 * clears the flag and saves the previous action, and the destructor puts it back.
 */
#include "analyzer/app/interrupt_guard.h"

#include <csignal>

namespace tolk {

namespace {

volatile std::sig_atomic_t interruptedFlag = 0;
struct sigaction previousAction {};

extern "C" void onInterrupt(int) {
  interruptedFlag = 1;
}

}  // namespace

InterruptGuard::InterruptGuard() {
  interruptedFlag = 0;
  struct sigaction action {};
  action.sa_handler = onInterrupt;
  sigemptyset(&action.sa_mask);
  sigaction(SIGINT, &action, &previousAction);
}

InterruptGuard::~InterruptGuard() {
  sigaction(SIGINT, &previousAction, nullptr);
}

bool InterruptGuard::interrupted() {
  return interruptedFlag != 0;
}

}  // namespace tolk
