#include "analyzer/dsp/level_code.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace tolk {
namespace {

TEST(LevelCodeTest, QuarterDecibelsRoundedHalfAwayFromZero) {
  struct Case {
    double power;
    int code;
  };
  const Case cases[] = {
      {1.0, 0},
      {10.0, 40},
      {1e-3, -120},
      {1e9, 360},
      {std::pow(10.0, 0.0125), 1},    // 0.5 quarter-dB rounds up
      {std::pow(10.0, -0.0125), -1},  // -0.5 rounds away from zero
      {std::pow(10.0, 0.012), 0},     // 0.48
      {std::numeric_limits<double>::infinity(), 32767},
  };
  for (const auto& c : cases) EXPECT_EQ(levelCode(c.power), c.code) << c.power;
}

TEST(LevelCodeTest, NoPowerGivesZero) {
  EXPECT_EQ(levelCode(0.0), 0);
  EXPECT_EQ(levelCode(-5.0), 0);
  EXPECT_EQ(levelCode(std::numeric_limits<double>::quiet_NaN()), 0);
}

}  // namespace
}  // namespace tolk
