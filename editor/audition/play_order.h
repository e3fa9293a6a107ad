#pragma once

#include <cstdint>

#include "editor/model/fseq_settings.h"

namespace fseq {

// Which frames a play visits, one per step, in which order. Without a loop
// the play runs from firstFrame to lastFrame and ends. With a loop it runs
// from firstFrame to loopEnd and then repeats loopStart … loopEnd until it is
// stopped: one way (… E, S, S+1 …) or round (… E, E−1 … S, S+1 …). A first
// frame after the loop starts at loopStart.
struct PlayOrder {
  std::int32_t firstFrame = 1;
  std::int32_t lastFrame = 1;
  bool loop = false;
  LoopMode loopMode = LoopMode::OneWay;
  std::int32_t loopStart = 1;
  std::int32_t loopEnd = 1;

  // Frames first … last, once.
  static PlayOrder once(std::int32_t first, std::int32_t last);

  // The frame of step `step` (0 is the first frame), 0 after the end.
  std::int32_t frameAt(std::int64_t step) const;

  // Frames 1 … frameCount: the first and last frame and the loop brought into
  // that range, in order.
  PlayOrder within(std::int32_t frameCount) const;
};

// The loop of the fixed settings over a sequence of frameCount frames: Loop
// Start 0 and 1 both mean the first frame, a Loop End above the frame count
// the last one.
PlayOrder settingsLoop(const FseqSettings& settings, std::int32_t frameCount,
                       std::int32_t firstFrame);

}  // namespace fseq
