/*
 * Stores what arrives through ColumnSink::column so that the ColumnLevels queries can answer from
 * data. It keeps one flat vector of codes and one of totals per column, sized by the analysis grid
 * at construction and filled by index in whatever order columns arrive.
 */
#include "analyzer/display/image_levels.h"

#include <algorithm>

namespace tolk {

// A negative column count gives no columns. The inner vectors start empty, which the queries read
// as a column not yet analysed.
ImageLevels::ImageLevels(const FileAnalysis& analysis)
    : rows_(analysis.grid.rowCount),
      channels_(analysis.sound.channels),
      columns_(std::size_t(std::max(0, analysis.grid.columnCount))),
      totals_(columns_.size()) {}

void ImageLevels::column(const Column& column) {
  // Columns outside the grid are dropped; a repeated index overwrites the earlier data.
  if (column.index < 0 || column.index >= int(columns_.size())) return;
  std::vector<std::int16_t>& codes = columns_[std::size_t(column.index)];
  codes.assign(std::size_t(rows_) * std::size_t(channels_), 0);
  std::vector<float>& totals = totals_[std::size_t(column.index)];
  totals.assign(std::size_t(channels_), 0.0f);
  // Channels the column lacks keep code 0 and total 0; surplus channels, and rows beyond rows_,
  // are ignored.
  const int channels = std::min<int>(channels_, int(column.channels.size()));
  for (int channel = 0; channel < channels; ++channel) {
    const ChannelColumn& data = column.channels[std::size_t(channel)];
    const std::size_t count = std::min<std::size_t>(data.rowLevels.size(), std::size_t(rows_));
    std::copy_n(data.rowLevels.begin(), count, codes.begin() + std::ptrdiff_t(channel) * rows_);
    totals[std::size_t(channel)] = data.totalLevelDb;
  }
}

std::optional<int> ImageLevels::levelCode(int column, int channel, int row) const {
  if (column < 0 || column >= int(columns_.size())) return std::nullopt;
  if (channel < 0 || channel >= channels_ || row < 0 || row >= rows_) return std::nullopt;
  const std::vector<std::int16_t>& codes = columns_[std::size_t(column)];
  if (codes.empty()) return std::nullopt;
  // The layout is channel-major: with 256 rows, channel 1 row 3 is element 259.
  return codes[std::size_t(channel * rows_ + row)];
}

std::optional<double> ImageLevels::totalLevelDb(int column, int channel) const {
  if (column < 0 || column >= int(totals_.size())) return std::nullopt;
  const std::vector<float>& totals = totals_[std::size_t(column)];
  // An unanalysed column has an empty totals vector, so this check also returns nothing for it.
  if (channel < 0 || channel >= int(totals.size())) return std::nullopt;
  return totals[std::size_t(channel)];
}

}  // namespace tolk
