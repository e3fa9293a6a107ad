#include "analyzer/dsp/level_code.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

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

// The table gives levelCode()'s codes for powers of every size, right at
// the steps between codes and beside them, and beyond the table's range.
TEST(LevelCodeTest, TableAgreesWithTheLogarithmEverywhere) {
  const LevelCodeTable table;
  std::mt19937_64 random(11);
  std::uniform_real_distribution<double> exponent(-45, 45);
  for (int n = 0; n < 200000; ++n) {
    const double power = std::pow(10.0, exponent(random));
    ASSERT_EQ(table(power), levelCode(power)) << power;
  }
  for (int code = -400; code <= 400; ++code) {
    const double step = std::pow(10.0, (code - 0.5) / 40);
    for (const double power : {std::nextafter(step, 0.0), step, std::nextafter(step, 1e300)}) {
      EXPECT_EQ(table(power), levelCode(power)) << power;
    }
  }
  for (const double power :
       {0.0, -1.0, std::nan(""), 1e-300, 1e300, std::numeric_limits<double>::infinity(),
        std::numeric_limits<double>::denorm_min()}) {
    EXPECT_EQ(table(power), levelCode(power)) << power;
  }
}

}  // namespace
}  // namespace tolk
