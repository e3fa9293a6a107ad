#include "editor/audition/audition_player.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "editor/audition/null_sound_output.h"

namespace fseq {
namespace {

constexpr double kRate = 48000;
// At 48000 Hz each frame lasts 480 samples, so frame changes fall at multiples of 480.
constexpr double kFrameSeconds = 0.01;  // 480 samples

AuditionSequence voiced(std::int32_t level) {
  AuditionSequence sequence;
  sequence.frameCount = 128;
  for (FseqFrame& frame : sequence.frames) {
    frame.setPitch({14, 0});
    frame.setVoiced(0, FreqSettings(900));
    frame.voicedLevel(0) = level;
  }
  return sequence;
}

bool silent(const std::vector<float>& samples) {
  return std::all_of(samples.begin(), samples.end(), [](float s) { return s == 0; });
}

TEST(AuditionPlayer, PlaysThroughTheOutputAndFollowsTheFrames) {
  AuditionPlayer player(kRate, kFrameSeconds);
  NullSoundOutput output;
  EXPECT_EQ(output.open("", 48000), 48000);
  // Frames 10 to 12 once: the player reports frame 10 before any sample is pulled.
  player.start(voiced(127), PlayOrder::once(10, 12));
  EXPECT_EQ(player.currentFrame(), 10);
  EXPECT_FALSE(player.finished());
  output.start(player);

  EXPECT_FALSE(silent(output.pull(600)));
  // 600 samples cross the first boundary at 480, so the play is in its second frame, 11.
  EXPECT_EQ(player.currentFrame(), 11);
  output.pull(480);
  // 1080 samples in total are past 960, the start of frame 12.
  EXPECT_EQ(player.currentFrame(), 12);
  // The three frames end at sample 1440, and the 25 ms tail adds 1200 samples, so the play
  // finishes by sample 2640, within the 2760 pulled.
  output.pull(480 + 1200);  // the last frame and the tail
  EXPECT_TRUE(player.finished());
  EXPECT_EQ(player.currentFrame(), 0);
  EXPECT_TRUE(silent(output.pull(256)));
}

TEST(AuditionPlayer, AnEditSoundsFromTheNextBlock) {
  AuditionPlayer player(kRate, kFrameSeconds);
  NullSoundOutput output;
  output.open("", 48000);
  player.start(voiced(0), PlayOrder::once(1, 128));
  output.start(player);
  // Voiced level 0 starts no grains, so the first 1024 samples are silent.
  EXPECT_TRUE(silent(output.pull(1024)));

  player.update(voiced(127));
  // One block longer than a pitch period, which starts the next grains.
  const std::vector<float> block = output.pull(512, 512);
  EXPECT_FALSE(silent(block));
  // 1536 samples have passed; 1536 / 480 = 3.2 gives step 3, which is frame 4 when counting from
  // frame 1.
  EXPECT_EQ(player.currentFrame(), 4);  // the play went on where it was

  player.update(voiced(0));
  // 1200 samples outlast a 20 ms grain (960 samples), so nothing from the loud edit is left.
  output.pull(1200);  // the last grains ring out
  EXPECT_TRUE(silent(output.pull(512)));
}

}  // namespace
}  // namespace fseq
