#pragma once

#include <atomic>
#include <mutex>
#include <span>

#include "editor/audition/formant_synth.h"
#include "editor/audition/sound_output.h"

namespace fseq {

// A formant synthesizer shared between the window thread, which starts plays
// and hands in edits, and the sound device's thread, which renders. Edits
// take effect at the device's next block; the device's thread never waits
// for the window thread and allocates nothing.
class AuditionPlayer : public SoundSource {
 public:
  AuditionPlayer(double sampleRate, double frameSeconds);

  // Window thread, while no device runs the player: a new play.
  void start(const AuditionSequence& sequence, const PlayOrder& order);

  // Window thread: the sequence as it is now.
  void update(const AuditionSequence& sequence);

  // The frame sounding now, 0 when the play has ended. Any thread.
  std::int32_t currentFrame() const { return currentFrame_.load(std::memory_order_relaxed); }
  bool finished() const { return finished_.load(std::memory_order_acquire); }

  // Device thread.
  void fill(std::span<float> out) noexcept override;

 private:
  FormantSynth synth_;
  std::mutex pendingLock_;
  AuditionSequence pending_;
  bool hasPending_ = false;
  std::atomic<std::int32_t> currentFrame_{0};
  std::atomic<bool> finished_{true};
};

}  // namespace fseq
