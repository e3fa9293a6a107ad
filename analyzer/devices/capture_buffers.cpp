/*
 * Double-buffers captured frames between a device thread and an owner thread. The device thread
 * calls writable(), commit() and drop(), advancing framesWritten_. The owner learns of each full
 * buffer from a BufferFull event and returns it with handBack(). The withDevice_ flags decide
 * which buffers the device may fill. Only framesWritten_ and the flags carry information between
 * the threads.
 */
#include "analyzer/devices/capture_buffers.h"

#include <algorithm>
#include <cstdint>
#include <stdexcept>
#include <string>

namespace tolk {

CaptureBuffers::CaptureBuffers(std::size_t bytesPerFrame, std::int64_t framesPerBuffer,
                               DeviceEventQueue& events)
    : bytesPerFrame_(bytesPerFrame), framesPerBuffer_(framesPerBuffer), events_(events) {
  // Ensures that one buffer's byte size (frames × bytesPerFrame) stays below half of SIZE_MAX, so
  // the multiplication below cannot overflow.
  if (framesPerBuffer < 1 || std::size_t(framesPerBuffer) > SIZE_MAX / 2 / bytesPerFrame)
    throw std::length_error("capture buffers of " + std::to_string(framesPerBuffer) + " frames");
  for (auto& buffer : buffers_) buffer.assign(bytesPerFrame * std::size_t(framesPerBuffer), 0);
  restart();
}

std::span<const std::uint8_t> CaptureBuffers::buffer(int index) const {
  return buffers_.at(std::size_t(index));
}

void CaptureBuffers::handBack(int index) {
  withDevice_.at(std::size_t(index)).store(true, std::memory_order_release);
}

void CaptureBuffers::restart() {
  for (auto& buffer : buffers_) std::fill(buffer.begin(), buffer.end(), std::uint8_t{0});
  framesWritten_.store(0, std::memory_order_release);
  framesDropped_.store(0, std::memory_order_release);
  for (auto& flag : withDevice_) flag.store(true, std::memory_order_release);
}

std::span<std::uint8_t> CaptureBuffers::writable(std::int64_t maxFrames) {
  const std::int64_t written = framesWritten_.load(std::memory_order_relaxed);
  // With 4-frame buffers and 6 frames written: (6 / 4) % 2 = 1, so B is filling at position 6 % 4
  // = 2, and at most 2 frames fit.
  const std::size_t index = std::size_t((written / framesPerBuffer_) % 2);
  if (!withDevice_[index].load(std::memory_order_acquire)) return {};
  const std::int64_t position = written % framesPerBuffer_;
  const std::int64_t frames = std::min(maxFrames, framesPerBuffer_ - position);
  return std::span(buffers_[index])
      .subspan(std::size_t(position) * bytesPerFrame_, std::size_t(frames) * bytesPerFrame_);
}

void CaptureBuffers::commit(std::int64_t frames) {
  const std::int64_t written = framesWritten_.load(std::memory_order_relaxed) + frames;
  const bool completed = frames > 0 && written % framesPerBuffer_ == 0;
  // Uses written - 1 so that a count ending exactly on a boundary maps to the buffer just
  // completed: 8 gives (7 / 4) % 2 = 1, which is B.
  const int index = int(((written - 1) / framesPerBuffer_) % 2);
  // The flag is cleared before the event is pushed, so a handBack() sent in answer to that event
  // comes after the clear and is not undone by it.
  if (completed) withDevice_[std::size_t(index)].store(false, std::memory_order_release);
  framesWritten_.store(written, std::memory_order_release);
  if (completed) {
    DeviceEvent event;
    event.kind = DeviceEvent::Kind::BufferFull;
    event.buffer = index;
    event.frames = written;
    events_.pushFromAudioThread(event);
  }
}

void CaptureBuffers::drop(std::int64_t frames) {
  // Only the count of lost frames is kept; framesWritten_ does not move, so the buffer positions
  // stay where they were.
  framesDropped_.fetch_add(frames, std::memory_order_release);
}

}  // namespace tolk
