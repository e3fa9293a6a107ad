#include "analyzer/display/palette_index.h"

#include <gtest/gtest.h>

namespace tolk {
namespace {

TEST(PaletteIndexTest, MapsTheLevelRangeOntoTheRampEntries) {
  // Scale 0 ... 120 dB: codes 0 ... 480, 240 steps.
  struct Case {
    int code;
    int index;
  };
  const Case cases[] = {
      {0, 4},      // no energy
      {-40, 4},    // below the scale
      {8, 4},      // 4 dB: step 4
      {20, 10},    // 5 dB
      {240, 120},  // mid scale
      {471, 235},  // trunc(235.5)
      {480, 235},  // top: 240 is limited
      {900, 235},
  };
  for (const auto& c : cases) EXPECT_EQ(paletteIndex(c.code, 0, 120), c.index) << c.code;
}

TEST(PaletteIndexTest, OffsetAndEmptyRanges) {
  EXPECT_EQ(paletteIndex(4 * 70, 40, 100), 120);
  EXPECT_EQ(paletteIndex(-4 * 10, -30, 30), 80);
  EXPECT_EQ(paletteIndex(200, 50, 50), 4);  // exactly at an empty range
  EXPECT_EQ(paletteIndex(204, 50, 50), 235);
  EXPECT_EQ(paletteIndex(196, 50, 50), 4);
}

}  // namespace
}  // namespace tolk
