/*
 * Maps play steps to frame numbers for a single pass or a looping play, and clamps orders into a
 * sequence's frame range. settingsLoop builds a looping order from the fixed settings and passes
 * it through within, which also swaps reversed ranges.
 */
#include "editor/audition/play_order.h"

#include <algorithm>
#include <utility>

#include "editor/model/fseq_document.h"

namespace fseq {

PlayOrder PlayOrder::once(std::int32_t first, std::int32_t last) {
  PlayOrder order;
  order.firstFrame = first;
  order.lastFrame = last;
  return order;
}

std::int32_t PlayOrder::frameAt(std::int64_t step) const {
  if (step < 0) return 0;
  if (!loop)
    return step <= lastFrame - firstFrame ? static_cast<std::int32_t>(firstFrame + step) : 0;
  // A first frame after the loop end would never reach the loop, so the play begins at loopStart.
  const std::int32_t start = firstFrame > loopEnd ? loopStart : firstFrame;
  const std::int64_t toEnd = loopEnd - start;
  // Steps up to and including loopEnd walk straight from start.
  if (step <= toEnd) return static_cast<std::int32_t>(start + step);
  const std::int64_t length = loopEnd - loopStart;
  // A loop of one frame repeats loopEnd for ever.
  if (length == 0) return loopEnd;
  const std::int64_t past = step - toEnd;
  if (loopMode == LoopMode::OneWay)
    return static_cast<std::int32_t>(loopStart + (past - 1) % (length + 1));
  // A round cycle has 2 × length steps, down then up: loop 3 … 5 gives past 1 → 4, 2 → 3, 3 → 4, 4
  // → phase 0 → 5.
  const std::int64_t phase = past % (2 * length);
  return static_cast<std::int32_t>(phase <= length ? loopEnd - phase
                                                   : loopStart + (phase - length));
}

PlayOrder PlayOrder::within(std::int32_t frameCount) const {
  // Clamping the count to at least 1 keeps every frame clamp below a valid range even for an empty
  // sequence.
  const std::int32_t count = std::clamp(frameCount, 1, kMaxFrames);
  PlayOrder order = *this;
  const auto inRange = [count](std::int32_t frame) { return std::clamp(frame, 1, count); };
  order.firstFrame = inRange(firstFrame);
  order.lastFrame = inRange(lastFrame);
  order.loopStart = inRange(loopStart);
  order.loopEnd = inRange(loopEnd);
  if (order.lastFrame < order.firstFrame) std::swap(order.firstFrame, order.lastFrame);
  if (order.loopEnd < order.loopStart) std::swap(order.loopStart, order.loopEnd);
  return order;
}

PlayOrder settingsLoop(const FseqSettings& settings, std::int32_t frameCount,
                       std::int32_t firstFrame) {
  PlayOrder order;
  order.firstFrame = firstFrame;
  order.lastFrame = frameCount;
  order.loop = true;
  order.loopMode = settings.loopMode;
  order.loopStart = settings.loopStart;
  order.loopEnd = settings.loopEnd;
  // Within turns Loop Start 0 into frame 1 and a Loop End above the frame count into the last
  // frame.
  return order.within(frameCount);
}

}  // namespace fseq
