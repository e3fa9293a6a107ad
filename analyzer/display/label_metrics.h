#pragma once

namespace tolk {

// What the window geometry needs of the Arial label font at one pixel height.
struct LabelMetrics {
  int averageCharWidth = 0;
  int lineHeight = 0;

  bool operator==(const LabelMetrics&) const = default;
};

// Pixel heights above this (windows wider than 28800 pixels) get its metrics.
inline constexpr int kLargestMeasuredPixelHeight = 400;

// The metrics Qt gives the Arial label font at `pixelHeight`, from a table
// measured once, so that a window can be laid out, and an analysis planned,
// without a GUI application or any font loaded.
LabelMetrics arialLabelMetrics(int pixelHeight);

}  // namespace tolk
