#pragma once

#include <cstdint>
#include <vector>

#include "analyzer/analysis/column_runner.h"
#include "analyzer/display/column_levels.h"

namespace tolk {

// The level codes and total levels of the columns a live scroll view has on
// screen: a ring as wide as the display's columns that scrolls as the
// scrolling image does (column c in slot c modulo the width). All of it is
// allocated at the start of the run, so a long run keeps its memory flat.
class LiveLevels : public ColumnSink, public ColumnLevels {
 public:
  LiveLevels(int displayColumns, int rows, int channels);

  void column(const Column& column) override;

  // Nothing for a column not yet shown or already scrolled out of the ring.
  std::optional<int> levelCode(int column, int channel, int row) const override;
  std::optional<double> totalLevelDb(int column, int channel) const override;

  // The number of the newest column stored; -1 before the first.
  int newestColumn() const { return newest_; }
  int width() const { return width_; }

 private:
  bool holds(int column, int channel) const;
  std::size_t slotOf(int column) const { return std::size_t(column % width_); }

  int width_;
  int rows_;
  int channels_;
  int newest_ = -1;
  std::vector<int> slotColumn_;      // the column each slot holds, -1 for none
  std::vector<std::int16_t> codes_;  // per slot: the rows of each channel in turn
  std::vector<float> totals_;        // per slot: each channel's total level
};

}  // namespace tolk
