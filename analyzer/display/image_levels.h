#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "analyzer/analysis/column_runner.h"
#include "analyzer/analysis/file_analysis.h"
#include "analyzer/display/column_levels.h"

namespace tolk {

// Keeps the row level codes and total levels of every column and channel of
// a run, so that the readouts can tell the level under the pointer from the
// data rather than from a pixel colour.
class ImageLevels : public ColumnSink, public ColumnLevels {
 public:
  explicit ImageLevels(const FileAnalysis& analysis);

  void column(const Column& column) override;

  // The level code of row `row` (0 = lowest frequency) of a column and
  // channel; nothing outside the analysed columns and rows.
  std::optional<int> levelCode(int column, int channel, int row) const override;
  std::optional<double> totalLevelDb(int column, int channel) const override;

  int rowCount() const { return rows_; }

 private:
  int rows_ = 0;
  int channels_ = 1;
  // Per column: the rows of each channel one after the other; empty until
  // the column has been analysed. Half the memory of the image's pixels.
  std::vector<std::vector<std::int16_t>> columns_;
  std::vector<std::vector<float>> totals_;  // per column: each channel's, once analysed
};

}  // namespace tolk
