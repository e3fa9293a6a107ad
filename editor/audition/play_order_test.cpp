/*
 * Tests frame orders step by step for single passes and one way and round loops, including starts
 * inside or after the loop and one-frame loops, and that settingsLoop and within clamp and swap
 * ranges.
 */
#include "editor/audition/play_order.h"

#include <gtest/gtest.h>

#include <vector>

namespace fseq {
namespace {

// The frames of steps 0 … count − 1.
std::vector<int> firstSteps(const PlayOrder& order, int count) {
  std::vector<int> frames;
  for (int step = 0; step < count; ++step) frames.push_back(order.frameAt(step));
  return frames;
}

PlayOrder looping(int first, LoopMode mode, int start, int end) {
  PlayOrder order;
  order.firstFrame = first;
  order.lastFrame = 512;
  order.loop = true;
  order.loopMode = mode;
  order.loopStart = start;
  order.loopEnd = end;
  return order;
}

TEST(PlayOrder, VisitsFramesOnceOrInLoops) {
  struct Case {
    const char* what;
    PlayOrder order;
    std::vector<int> frames;
  };
  // Round from frame 2 over 3 … 5 runs up to 5, then goes back to 4 and 3 and up again.
  const Case cases[] = {
      {"once", PlayOrder::once(3, 5), {3, 4, 5, 0, 0}},
      {"one frame", PlayOrder::once(7, 7), {7, 0, 0}},
      {"one way", looping(2, LoopMode::OneWay, 3, 5), {2, 3, 4, 5, 3, 4, 5, 3}},
      {"round", looping(2, LoopMode::Round, 3, 5), {2, 3, 4, 5, 4, 3, 4, 5, 4}},
      {"starting inside the loop", looping(4, LoopMode::OneWay, 3, 5), {4, 5, 3, 4}},
      {"starting after the loop", looping(9, LoopMode::Round, 3, 5), {3, 4, 5, 4, 3}},
      {"a loop of one frame", looping(1, LoopMode::Round, 2, 2), {1, 2, 2, 2}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(firstSteps(c.order, static_cast<int>(c.frames.size())), c.frames) << c.what;
  }
  EXPECT_EQ(PlayOrder::once(3, 5).frameAt(-1), 0);
}

TEST(PlayOrder, SettingsLoopAndRangesAreBroughtIntoTheSequence) {
  FseqSettings settings;  // Loop Start 0, Loop End 512
  settings.loopMode = LoopMode::Round;
  // Default Loop Start 0 and Loop End 512 become 1 and 128 within a 128-frame sequence; the play
  // starts at 100.
  const PlayOrder order = settingsLoop(settings, 128, 100);
  EXPECT_EQ(order.loopStart, 1);
  EXPECT_EQ(order.loopEnd, 128);
  // Twenty-nine steps climb from 100 to 128, then the round loop turns down to 127 and 126.
  EXPECT_EQ(firstSteps(order, 31),
            std::vector<int>({100, 101, 102, 103, 104, 105, 106, 107, 108, 109, 110,
                              111, 112, 113, 114, 115, 116, 117, 118, 119, 120, 121,
                              122, 123, 124, 125, 126, 127, 128, 127, 126}));
  settings.loopStart = 40;
  settings.loopEnd = 30;  // taken the other way round
  const PlayOrder swapped = settingsLoop(settings, 128, 1);
  EXPECT_EQ(swapped.loopStart, 30);
  EXPECT_EQ(swapped.loopEnd, 40);

  // 600 clamps to 256 and 0 to 1, then first and last are swapped into order.
  const PlayOrder clipped = PlayOrder::once(600, 0).within(256);
  EXPECT_EQ(clipped.firstFrame, 1);
  EXPECT_EQ(clipped.lastFrame, 256);
}

}  // namespace
}  // namespace fseq
