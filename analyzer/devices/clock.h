#pragma once

#include <cstdint>

namespace tolk {

// Milliseconds for the engines: the time to pace and locate samples by, and
// a way to wait. 64-bit, so a run never wraps.
class Clock {
 public:
  virtual ~Clock() = default;
  virtual std::int64_t nowMs() = 0;
  virtual void sleepMs(std::int64_t ms) = 0;
};

}  // namespace tolk
