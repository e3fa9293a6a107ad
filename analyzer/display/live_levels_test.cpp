#include "analyzer/display/live_levels.h"

#include <gtest/gtest.h>

#include "analyzer/display/pointer_readout.h"

namespace tolk {
namespace {

// A column whose rows are all quiet but `loudRow`, which has `code` in the
// first channel and code + 40 (10 dB more) in the second.
Column columnWith(int index, int channels, int rows, int loudRow, std::int16_t code) {
  Column column;
  column.index = index;
  for (int c = 0; c < channels; ++c) {
    ChannelColumn channel;
    channel.rowLevels.assign(std::size_t(rows), 0);
    channel.rowLevels[std::size_t(loudRow)] = std::int16_t(code + 40 * c);
    channel.totalLevelDb = float(code) / 4 + 10.0f * float(c);
    column.channels.push_back(channel);
  }
  return column;
}

TEST(LiveLevelsTest, NothingIsStoredBeforeTheFirstColumn) {
  const LiveLevels store(8, 20, 1);
  EXPECT_EQ(store.newestColumn(), -1);
  for (int column : {-1, 0, 7}) {
    EXPECT_FALSE(store.levelCode(column, 0, 3)) << column;
    EXPECT_FALSE(store.totalLevelDb(column, 0)) << column;
  }
}

TEST(LiveLevelsTest, ColumnsAreReadBackByTheirNumberPerChannelAndRow) {
  LiveLevels store(8, 20, 2);
  store.column(columnWith(3, 2, 20, 5, 4 * 60));
  EXPECT_EQ(store.newestColumn(), 3);
  EXPECT_EQ(store.levelCode(3, 0, 5), 240);
  EXPECT_EQ(store.levelCode(3, 1, 5), 280);
  EXPECT_EQ(store.levelCode(3, 0, 4), 0);
  EXPECT_DOUBLE_EQ(store.totalLevelDb(3, 0).value_or(-1), 60);
  EXPECT_DOUBLE_EQ(store.totalLevelDb(3, 1).value_or(-1), 70);
  // Outside what the store holds.
  EXPECT_FALSE(store.levelCode(2, 0, 5));   // a slot not yet written
  EXPECT_FALSE(store.levelCode(3, 2, 5));   // no third channel
  EXPECT_FALSE(store.levelCode(3, 0, 20));  // above the top row
  EXPECT_FALSE(store.levelCode(3, 0, -1));
}

TEST(LiveLevelsTest, AfterWrappingASlotHoldsOnlyItsNewestColumn) {
  LiveLevels store(8, 20, 1);
  for (int index = 0; index < 21; ++index) store.column(columnWith(index, 1, 20, index % 20, 100));
  EXPECT_EQ(store.newestColumn(), 20);
  // Columns 13 ... 20 are on screen; 12 and before have scrolled out.
  EXPECT_EQ(store.levelCode(13, 0, 13), 100);
  EXPECT_EQ(store.levelCode(20, 0, 0), 100);
  EXPECT_EQ(store.levelCode(20, 0, 12), 0) << "column 12's loud row is gone from its slot";
  EXPECT_FALSE(store.levelCode(12, 0, 12));
  EXPECT_FALSE(store.levelCode(4, 0, 4));
  EXPECT_FALSE(store.levelCode(21, 0, 0)) << "a column not yet shown";
}

TEST(LiveLevelsTest, AColumnWithFewerRowsOrChannelsLeavesTheRestQuiet) {
  LiveLevels store(4, 20, 2);
  store.column(columnWith(1, 2, 20, 7, 300));
  store.column(columnWith(5, 1, 10, 7, 200));  // same slot, one channel of 10 rows
  EXPECT_EQ(store.levelCode(5, 0, 7), 200);
  EXPECT_EQ(store.levelCode(5, 0, 15), 0);
  EXPECT_EQ(store.levelCode(5, 1, 7), 0) << "no data left over from column 1";
  EXPECT_DOUBLE_EQ(store.totalLevelDb(5, 1).value_or(-1), 0);
}

// The readouts over a live image of 700 columns that has wrapped: the
// pointer's window column maps to the run's column through the first column
// on screen.
TEST(LiveLevelsTest, PointerReadsTheColumnUnderItAfterTheRingWrapped) {
  PointerContext context;
  context.axes.layout = ImageLayout{60, 760, 500, 26, 59, 270};
  context.axes.imageWidth = 760;
  context.axes.displayMode = DisplayMode::Scroll1;
  context.axes.lowBandLimit = 0;
  context.axes.highBandLimit = 4740;
  context.freqResolutionHz = 10;
  context.levelMin = 20;
  LiveLevels store(700, 474, 1);
  for (int index = 0; index <= 1000; ++index) {
    store.column(columnWith(index, 1, 474, 100, index == 401 ? 4 * 70 : 4 * 30));
  }
  context.levels = &store;
  context.firstVisibleColumn = store.newestColumn() - (store.width() - 1);
  WindowFlags flags;
  flags.capturing = true;
  flags.splCalibrated = true;
  // Window x 160 is the 100th column on screen: 301 + 100 = 401.
  const auto loud = pointerReadout(context, QPoint(160, 473 - 100), flags);
  ASSERT_TRUE(loud);
  EXPECT_EQ(loud->column, 401);
  EXPECT_EQ(loud->texts.level, "70  ");
  EXPECT_EQ(loud->texts.totalLevel, "70");
  EXPECT_EQ(loud->texts.frequency, "1000 +/- 5.0 ");
  EXPECT_EQ(loud->texts.time, "") << "the elapsed time stays";
  EXPECT_EQ(pointerReadout(context, QPoint(161, 473 - 100), flags)->texts.level, "30  ");
  EXPECT_EQ(pointerReadout(context, QPoint(759, 473 - 100), flags)->column, 1000);
}

}  // namespace
}  // namespace tolk
