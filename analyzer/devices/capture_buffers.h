#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "analyzer/devices/device_events.h"

namespace tolk {

// The two input buffers of a capture, A (0) and B (1), each framesPerBuffer
// sample frames long, allocated and zeroed when the device is opened. The
// device fills them in turn: A, B, A, ... A full buffer belongs to the owner
// (a BufferFull event says so) until the owner hands it back; a device that
// finds its next buffer not yet handed back drops what arrives meanwhile, as
// a sound card with no buffer queued does.
//
// The device publishes with an atomic counter how many frames it has written
// since the start: the n-th buffer filled (counting from 0) is buffer n % 2,
// so the filling buffer is (framesWritten / framesPerBuffer) % 2 and it holds
// framesWritten % framesPerBuffer valid frames. Nothing beyond that count has
// been written; whoever reads must stay below it.
class CaptureBuffers {
 public:
  // Throws std::bad_alloc when the memory is not there, std::length_error for
  // a size no memory holds.
  CaptureBuffers(std::size_t bytesPerFrame, std::int64_t framesPerBuffer, DeviceEventQueue& events);
  CaptureBuffers(const CaptureBuffers&) = delete;
  CaptureBuffers& operator=(const CaptureBuffers&) = delete;

  // Owner thread.
  std::size_t bytesPerFrame() const { return bytesPerFrame_; }
  std::int64_t framesPerBuffer() const { return framesPerBuffer_; }
  std::int64_t framesWritten() const { return framesWritten_.load(std::memory_order_acquire); }
  std::int64_t framesDropped() const { return framesDropped_.load(std::memory_order_acquire); }
  // The bytes of buffer A (0) or B (1).
  std::span<const std::uint8_t> buffer(int index) const;
  // Gives a full buffer back to the device for its next turn.
  void handBack(int index);
  // Zeroes both buffers and the counters and gives both buffers to the
  // device. Only while the device is stopped.
  void restart();

  // Device thread: where the next frames go (at most maxFrames, up to the end
  // of the filling buffer; empty when that buffer has not been handed back),
  // then how many were put there, or how many were lost.
  std::span<std::uint8_t> writable(std::int64_t maxFrames);
  void commit(std::int64_t frames);
  void drop(std::int64_t frames);
  // Device thread: stores `frames` arriving frames through writable and
  // commit; copy(target, count) puts the next `count` of them into `target`.
  // What finds no buffer is dropped.
  template <class CopyFrames>
  void store(std::int64_t frames, CopyFrames copy) {
    while (frames > 0) {
      const std::span<std::uint8_t> target = writable(frames);
      if (target.empty()) {
        drop(frames);
        return;
      }
      const auto count = std::int64_t(target.size() / bytesPerFrame_);
      copy(target, count);
      commit(count);
      frames -= count;
    }
  }

 private:
  std::size_t bytesPerFrame_;
  std::int64_t framesPerBuffer_;
  DeviceEventQueue& events_;
  std::array<std::vector<std::uint8_t>, 2> buffers_;
  std::array<std::atomic<bool>, 2> withDevice_{};
  std::atomic<std::int64_t> framesWritten_{0};
  std::atomic<std::int64_t> framesDropped_{0};
};

}  // namespace tolk
