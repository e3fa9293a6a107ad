#include "editor/audition/audition_player.h"

namespace fseq {

AuditionPlayer::AuditionPlayer(double sampleRate, double frameSeconds)
    : synth_(sampleRate, frameSeconds) {}

void AuditionPlayer::start(const AuditionSequence& sequence, const PlayOrder& order) {
  const std::lock_guard lock(pendingLock_);
  hasPending_ = false;
  synth_.start(sequence, order);
  currentFrame_.store(synth_.currentFrame(), std::memory_order_relaxed);
  finished_.store(false, std::memory_order_release);
}

void AuditionPlayer::update(const AuditionSequence& sequence) {
  const std::lock_guard lock(pendingLock_);
  pending_ = sequence;
  hasPending_ = true;
}

void AuditionPlayer::fill(std::span<float> out) noexcept {
  {
    // The window thread holds the lock only while it copies an edit in; then
    // the edit waits for the next block.
    std::unique_lock lock(pendingLock_, std::try_to_lock);
    if (lock.owns_lock() && hasPending_) {
      synth_.update(pending_);
      hasPending_ = false;
    }
  }
  synth_.render(out);
  currentFrame_.store(synth_.currentFrame(), std::memory_order_relaxed);
  finished_.store(synth_.finished(), std::memory_order_release);
}

}  // namespace fseq
