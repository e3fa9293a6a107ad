/*
 * Picks the ColorScale for the palette setting: BW, the user points kept in the settings, or CB
 * for every other value, including unknown ones. The user palette is read as 4 bytes per point. A
 * palette of all-zero bytes counts as never edited and also gives CB.
 */
#include "analyzer/shell/active_colors.h"

#include <algorithm>

#include "analyzer/settings/setting_ids.h"

namespace tolk {

namespace {

constexpr int kBytesPerPoint = 4;  // red, green, blue, unused

ColorScale userColors(const AnalysisSettings& settings) {
  const auto& bytes = settings.userPalette;
  // An all-zero palette is taken as unset, so a user palette that was really all black cannot be
  // told apart from one that was never edited.
  if (std::all_of(bytes.begin(), bytes.end(), [](std::uint8_t b) { return b == 0; })) {
    return cbColorScale();
  }
  ColorScale scale;
  for (std::size_t i = 0; i < scale.points.size(); ++i) {
    // Point i reads bytes 4i to 4i+2 and skips the fourth byte; point 2 reads bytes 8, 9 and 10.
    // userPalette must therefore hold at least 4 bytes per scale point.
    const std::size_t at = i * kBytesPerPoint;
    scale.points[i] = {bytes[at], bytes[at + 1], bytes[at + 2]};
  }
  return scale;
}

}  // namespace

ColorScale activeColors(const AnalysisSettings& settings) {
  switch (settings.palette) {
    case ids::kPaletteBw:
      return bwColorScale();
    case ids::kPaletteUser:
      return userColors(settings);
    default:
      return cbColorScale();
  }
}

}  // namespace tolk
