#include "analyzer/devices/playback_block.h"

#include <algorithm>

namespace tolk {

PlaybackBlock::PlaybackBlock(std::size_t bytesPerFrame, std::int64_t frames)
    : bytesPerFrame_(bytesPerFrame), frames_(frames), bytes_(bytesPerFrame * std::size_t(frames)) {}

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
