#include "analyzer/devices/playback_block.h"

#include <algorithm>
#include <cstdint>
#include <stdexcept>
#include <string>

namespace tolk {

namespace {

// The bytes of the block; a size that would not even fit in memory's
// address range is a length error rather than a wrapped-round small one.
std::size_t blockBytes(std::size_t bytesPerFrame, std::int64_t frames) {
  if (frames < 1 || std::size_t(frames) > SIZE_MAX / 2 / bytesPerFrame)
    throw std::length_error("a playback block of " + std::to_string(frames) + " frames");
  return bytesPerFrame * std::size_t(frames);
}

}  // namespace

PlaybackBlock::PlaybackBlock(std::size_t bytesPerFrame, std::int64_t frames)
    : bytesPerFrame_(bytesPerFrame), frames_(frames), bytes_(blockBytes(bytesPerFrame, frames)) {}

void PlaybackBlock::restart(std::uint32_t loopCount) {
  totalFrames_ = frames_ * std::int64_t(loopCount);
  played_.store(0, std::memory_order_release);
}

std::span<const std::uint8_t> PlaybackBlock::readable(std::int64_t maxFrames) const {
  const std::int64_t played = played_.load(std::memory_order_relaxed);
  if (played >= totalFrames_) return {};
  const std::int64_t position = played % frames_;
  const std::int64_t frames = std::min({maxFrames, frames_ - position, totalFrames_ - played});
  return std::span(bytes_).subspan(std::size_t(position) * bytesPerFrame_,
                                   std::size_t(frames) * bytesPerFrame_);
}

void PlaybackBlock::consume(std::int64_t frames) {
  played_.fetch_add(frames, std::memory_order_release);
}

}  // namespace tolk
