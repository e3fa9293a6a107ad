/*
 * Gives the real Clock, whose times come from the monotonic steady_clock, and a sleep that returns
 * at once for zero or negative durations.
 */
#include "analyzer/devices/steady_clock.h"

#include <chrono>
#include <thread>

namespace tolk {

std::int64_t SteadyClock::nowMs() {
  // steady_clock's epoch is not specified, so only differences between readings mean anything.
  return std::chrono::duration_cast<std::chrono::milliseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

void SteadyClock::sleepMs(std::int64_t ms) {
  if (ms > 0) std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

}  // namespace tolk
