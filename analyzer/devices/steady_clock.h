#pragma once

#include "analyzer/devices/clock.h"

namespace tolk {

// The real clock: milliseconds of the system's monotonic clock, which no
// change of the wall-clock time moves, and a real sleep.
class SteadyClock final : public Clock {
 public:
  std::int64_t nowMs() override;
  void sleepMs(std::int64_t ms) override;
};

}  // namespace tolk
