/*
 * Stores each column in ring slot index modulo width and clears that slot first, so nothing from
 * an earlier column, a missing row or a missing channel survives. Readers return a code or total
 * only while the slot still holds the column they ask for.
 */
#include "analyzer/display/live_levels.h"

#include <algorithm>

namespace tolk {

// The sizes are forced to usable minimums: width and channels at least 1, rows at least 0. This
// means slotOf never divides by zero, and the buffers are sized only here.
LiveLevels::LiveLevels(int displayColumns, int rows, int channels)
    : width_(std::max(1, displayColumns)),
      rows_(std::max(0, rows)),
      channels_(std::max(1, channels)),
      slotColumn_(std::size_t(width_), -1),
      codes_(std::size_t(width_) * std::size_t(rows_) * std::size_t(channels_), 0),
      totals_(std::size_t(width_) * std::size_t(channels_), 0.0f) {}

void LiveLevels::column(const Column& column) {
  if (column.index < 0) return;
  const std::size_t slot = slotOf(column.index);
  const std::size_t slotCodes = std::size_t(rows_) * std::size_t(channels_);
  // The slot is zeroed before copying, which lets a column with fewer rows or channels leave the
  // rest quiet. For example, column 5 overwriting column 1 in a ring of width 4 keeps no data from
  // column 1.
  const auto codes = codes_.begin() + std::ptrdiff_t(slot * slotCodes);
  std::fill_n(codes, slotCodes, std::int16_t(0));
  std::fill_n(totals_.begin() + std::ptrdiff_t(slot) * channels_, channels_, 0.0f);
  const int channels = std::min<int>(channels_, int(column.channels.size()));
  for (int channel = 0; channel < channels; ++channel) {
    const ChannelColumn& data = column.channels[std::size_t(channel)];
    const std::size_t count = std::min<std::size_t>(data.rowLevels.size(), std::size_t(rows_));
    std::copy_n(data.rowLevels.begin(), count, codes + std::ptrdiff_t(channel) * rows_);
    totals_[slot * std::size_t(channels_) + std::size_t(channel)] = data.totalLevelDb;
  }
  slotColumn_[slot] = column.index;
  // newest_ only grows, so a column arriving with a smaller index never moves it back.
  newest_ = std::max(newest_, column.index);
}

bool LiveLevels::holds(int column, int channel) const {
  if (column < 0 || channel < 0 || channel >= channels_) return false;
  return slotColumn_[slotOf(column)] == column;
}

std::optional<int> LiveLevels::levelCode(int column, int channel, int row) const {
  if (!holds(column, channel) || row < 0 || row >= rows_) return std::nullopt;
  const std::size_t slot = slotOf(column);
  return codes_[(slot * std::size_t(channels_) + std::size_t(channel)) * std::size_t(rows_) +
                std::size_t(row)];
}

std::optional<double> LiveLevels::totalLevelDb(int column, int channel) const {
  if (!holds(column, channel)) return std::nullopt;
  return totals_[slotOf(column) * std::size_t(channels_) + std::size_t(channel)];
}

}  // namespace tolk
