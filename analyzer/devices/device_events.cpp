#include "analyzer/devices/device_events.h"

namespace tolk {

bool DeviceEventQueue::pushFromAudioThread(const DeviceEvent& event) {
  const std::uint32_t head = head_.load(std::memory_order_relaxed);
  if (head - tail_.load(std::memory_order_acquire) == kCapacity) return false;
  // The events of the audio thread carry no message, so this copy allocates nothing.
  ring_[head % kCapacity] = event;
  head_.store(head + 1, std::memory_order_release);
  queued_.fetch_add(1, std::memory_order_release);
  return true;
}

void DeviceEventQueue::post(DeviceEvent event) {
  {
    const std::lock_guard lock(mutex_);
    posted_.push_back(std::move(event));
  }
  queued_.fetch_add(1, std::memory_order_release);
}

bool DeviceEventQueue::poll(DeviceEvent& event) {
  // The ring is looked at under the lock too: a post that happened after a
  // push is then never taken before it.
  const std::lock_guard lock(mutex_);
  const std::uint32_t tail = tail_.load(std::memory_order_relaxed);
  if (head_.load(std::memory_order_acquire) != tail) {
    event = ring_[tail % kCapacity];
    tail_.store(tail + 1, std::memory_order_release);
    return true;
  }
  if (posted_.empty()) return false;
  event = std::move(posted_.front());
  posted_.pop_front();
  return true;
}

std::uint64_t DeviceEventQueue::queuedCount() const {
  return queued_.load(std::memory_order_acquire);
}

void DeviceEventQueue::clear() {
  DeviceEvent ignored;
  while (poll(ignored)) {
  }
}

void postClosedOnce(bool& closed, DeviceEventQueue& events, std::int64_t frames) {
  if (closed) return;
  closed = true;
  DeviceEvent event;
  event.kind = DeviceEvent::Kind::DeviceClosed;
  event.frames = frames;
  events.post(std::move(event));
}

}  // namespace tolk
