#pragma once

#include <cstdint>
#include <vector>

#include "analyzer/devices/clock.h"

namespace tolk {

// Told each time a ManualClock moves on.
class ClockListener {
 public:
  virtual ~ClockListener() = default;
  virtual void clockAdvanced(std::int64_t nowMs) = 0;
};

// A clock that moves only when told: advanceMs, or sleepMs from the code
// under test. The simulated devices listen to it, so moving the clock is
// what makes them capture and play.
class ManualClock final : public Clock {
 public:
  explicit ManualClock(std::int64_t startMs = 0) : nowMs_(startMs) {}

  std::int64_t nowMs() override { return nowMs_; }
  void sleepMs(std::int64_t ms) override { advanceMs(ms); }
  void advanceMs(std::int64_t ms);

  void subscribe(ClockListener* listener);
  void unsubscribe(ClockListener* listener);

 private:
  std::int64_t nowMs_;
  std::vector<ClockListener*> listeners_;
};

}  // namespace tolk
