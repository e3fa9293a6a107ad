#pragma once

#include <optional>

namespace tolk {

// The data behind the columns a display shows, as the readouts under the
// pointer read it: the level code of each row and the total level of each
// column and channel. Columns are numbered as the run numbered them.
class ColumnLevels {
 public:
  virtual ~ColumnLevels() = default;
  // The level code of row `row` (0 = lowest frequency); nothing for a
  // column, channel or row the store does not hold.
  virtual std::optional<int> levelCode(int column, int channel, int row) const = 0;
  // The column's total level (dB); nothing where levelCode gives nothing.
  virtual std::optional<double> totalLevelDb(int column, int channel) const = 0;
};

}  // namespace tolk
