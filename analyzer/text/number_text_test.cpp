/*
 * Checks that fixedDecimals rounds the exact binary value as printf does, with a point and no
 * grouping, and that its buffer holds the longest double. Checks that leftAligned pads only texts
 * shorter than the width.
 */
#include "analyzer/text/number_text.h"

#include <gtest/gtest.h>

#include <limits>

namespace tolk {
namespace {

struct FixedCase {
  double value;
  int decimals;
  const char* text;
};

TEST(NumberTextTest, FixedDecimalsWritesAPointAndRoundsTheExactValue) {
  const FixedCase cases[] = {
      {13.834, 2, "13.83"},      {5.38330078125, 1, "5.4"}, {-0.05, 1, "-0.1"},
      {0.125, 2, "0.12"},         // 0.125 is exact: ties go to even, as printf does
      {2.675, 2, "2.67"},         // 2.675 is stored below the half
      {1234567.5, 0, "1234568"},  // no grouping
      {-3.0, 0, "-3"},           {0.0, 3, "0.000"},
  };
  for (const auto& c : cases) EXPECT_EQ(fixedDecimals(c.value, c.decimals), c.text) << c.value;
}

TEST(NumberTextTest, FixedDecimalsHoldsTheLargestDouble) {
  const std::string text = fixedDecimals(-std::numeric_limits<double>::max(), 2);
  // Sign, the 309 integer digits of the largest double, then the point and two decimals.
  EXPECT_EQ(text.size(), 1 + 309 + 3u);
  EXPECT_EQ(text.substr(text.size() - 3), ".00");
}

TEST(NumberTextTest, LeftAlignedPadsShortTextsOnly) {
  EXPECT_EQ(leftAligned("5.38", 9), "5.38     ");
  EXPECT_EQ(leftAligned("12345678901", 10), "12345678901");
  EXPECT_EQ(leftAligned("", 2), "  ");
}

}  // namespace
}  // namespace tolk
