#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>

namespace tolk {

// A notification from a sound device to the thread that owns it.
struct DeviceEvent {
  enum class Kind {
    BufferFull,    // an input buffer is complete and belongs to the owner until handed back
    PlaybackDone,  // an output device has played its block as often as asked
    DeviceClosed,  // the device was closed, or lost (then `message` says why)
  };
  Kind kind = Kind::BufferFull;
  int buffer = 0;           // BufferFull: 0 for buffer A, 1 for buffer B
  std::int64_t frames = 0;  // frames written (input) or played (output) when it was posted
  std::string message;      // DeviceClosed: empty when the owner closed the device

  bool operator==(const DeviceEvent&) const = default;
};

// Told that events wait in a device's queue. Called from a thread of the
// device's own (or, for the simulated devices, from the thread that moves the
// clock); the window posts itself a Qt event and polls the device there.
class DeviceEventListener {
 public:
  virtual ~DeviceEventListener() = default;
  virtual void deviceEventsWaiting() = 0;
};

// The queue between a device and its owner. The audio thread pushes without
// locking or allocating; other threads post under a lock. The owner polls
// them in the order they happened: whatever the audio thread pushed before a
// post is taken before it.
class DeviceEventQueue {
 public:
  // Audio thread only. Returns false when the queue is full (the owner has
  // not polled for a long time); the event is then lost.
  bool pushFromAudioThread(const DeviceEvent& event);
  // Any other thread.
  void post(DeviceEvent event);
  // Owner thread: the oldest event, or false when there is none.
  bool poll(DeviceEvent& event);
  // How many events were ever queued; a change tells a watcher to wake the owner.
  std::uint64_t queuedCount() const;
  void clear();

 private:
  static constexpr std::uint32_t kCapacity = 16;
  std::array<DeviceEvent, kCapacity> ring_;
  std::atomic<std::uint32_t> head_{0};  // next slot the audio thread writes
  std::atomic<std::uint32_t> tail_{0};  // next slot the owner reads
  std::mutex mutex_;
  std::deque<DeviceEvent> posted_;
  std::atomic<std::uint64_t> queued_{0};
};

// Posts "device closed" once, however often a device's close() is called:
// `closed` is the device's own flag.
void postClosedOnce(bool& closed, DeviceEventQueue& events, std::int64_t frames);

}  // namespace tolk
