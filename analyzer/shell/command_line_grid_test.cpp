#include "analyzer/shell/command_line_grid.h"

#include <gtest/gtest.h>

namespace tolk {
namespace {

TEST(CommandLineFftSize, TwoRowsOfTheBandPerBinWithinTwelveColumns) {
  const struct {
    const char* name;
    int rate;
    int low;
    int high;
    int rows;
    double msPerColumn;
    int size;
  } cases[] = {
      // 2 x 7900 / 400 = 39.5 Hz a bin: 48000 / 39.5 = 1215 frames, nearest power 1024.
      {"speech band", 48000, 100, 8000, 400, 30, 1024},
      // 2 x 24000 / 500 = 96 Hz: 500 frames, the smallest size.
      {"whole band", 48000, 0, 24000, 500, 10, 512},
      // 2 x 100 / 400 = 0.5 Hz: 96000 frames, the largest size.
      {"narrow band", 48000, 1000, 1100, 400, 1000, 16384},
      // 16384 frames are 341 ms; 12 columns of 5 ms are 60 ms = 2880 frames: 2048.
      {"fast columns", 48000, 1000, 1100, 400, 5, 2048},
      // 12 columns of 1 ms are 576 frames: 512.
      {"fastest", 48000, 1000, 1100, 400, 1, 512},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(commandLineFftSize(c.rate, c.low, c.high, c.rows, c.msPerColumn), c.size) << c.name;
  }
}

}  // namespace
}  // namespace tolk
