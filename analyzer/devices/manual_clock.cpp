/*
 * Keeps the manual clock's time and its listeners: advancing adds to the time, then tells each
 * listener that is still subscribed the new time, and subscribing the same listener twice
 * registers it once.
 */
#include "analyzer/devices/manual_clock.h"

#include <algorithm>

namespace tolk {

void ManualClock::advanceMs(std::int64_t ms) {
  // A zero or negative step neither moves the time nor wakes anyone.
  if (ms <= 0) return;
  nowMs_ += ms;
  // A listener may unsubscribe while it is told.
  const std::vector<ClockListener*> listeners = listeners_;
  for (ClockListener* listener : listeners) {
    if (std::find(listeners_.begin(), listeners_.end(), listener) != listeners_.end())
      listener->clockAdvanced(nowMs_);
  }
}

void ManualClock::subscribe(ClockListener* listener) {
  if (std::find(listeners_.begin(), listeners_.end(), listener) == listeners_.end())
    listeners_.push_back(listener);
}

void ManualClock::unsubscribe(ClockListener* listener) {
  listeners_.erase(std::remove(listeners_.begin(), listeners_.end(), listener), listeners_.end());
}

}  // namespace tolk
