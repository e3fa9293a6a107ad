/*
 * Checks mixedLevel. 5 and 7 at 50% give the ties 2.5 and 3.5, which become 2 and 4. At 150%, both
 * 100 and 127 clamp to 127, and a negative level clamps to 0.
 */
#include "editor/model/upload_mixer.h"

#include <gtest/gtest.h>

namespace fseq {
namespace {

TEST(UploadMixer, MixedLevelRoundsTiesToEvenAndStaysInTheLevelRange) {
  struct Case {
    std::int32_t level;
    std::int32_t percent;
    std::int32_t mixed;
  };
  const Case cases[] = {
      {100, 100, 100}, {100, 50, 50}, {127, 0, 0},     {5, 50, 2},  // 2.5 goes to 2
      {7, 50, 4},                                                   // 3.5 goes to 4
      {100, 150, 127}, {-20, 100, 0}, {127, 150, 127},
  };
  for (const Case& c : cases)
    EXPECT_EQ(mixedLevel(c.level, c.percent), c.mixed) << c.level << " " << c.percent;
}

}  // namespace
}  // namespace fseq
