#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace tolk {

// The block an output device plays, allocated when the device is opened: the
// device plays it from its first frame to its last, loopCount times over,
// and publishes with an atomic counter how many frames it has played. The
// owner refills the part the device is not playing (the half behind the play
// position) while it plays.
class PlaybackBlock {
 public:
  // Throws std::bad_alloc when the memory is not there, std::length_error for
  // a size no memory holds.
  PlaybackBlock(std::size_t bytesPerFrame, std::int64_t frames);
  PlaybackBlock(const PlaybackBlock&) = delete;
  PlaybackBlock& operator=(const PlaybackBlock&) = delete;

  // Owner thread.
  std::span<std::uint8_t> bytes() { return bytes_; }
  std::size_t bytesPerFrame() const { return bytesPerFrame_; }
  std::int64_t frames() const { return frames_; }
  std::int64_t framesPlayed() const { return played_.load(std::memory_order_acquire); }
  bool finished() const { return framesPlayed() >= totalFrames_; }
  // Plays the block loopCount times from its start. Only while the device is stopped.
  void restart(std::uint32_t loopCount);

  // Device thread: the next frames to play (at most maxFrames, up to the end
  // of the block; empty when every loop has been played), then how many were taken.
  std::span<const std::uint8_t> readable(std::int64_t maxFrames) const;
  void consume(std::int64_t frames);

 private:
  std::size_t bytesPerFrame_;
  std::int64_t frames_;
  std::vector<std::uint8_t> bytes_;
  std::int64_t totalFrames_ = 0;
  std::atomic<std::int64_t> played_{0};
};

}  // namespace tolk
