#pragma once

#include <vector>

#include "analyzer/settings/analysis_settings.h"

namespace tolk {

// A rectangle in screen pixels: a screen's area or the main window's.
struct ScreenRectangle {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
};

// Whether the main window can be placed at the remembered rectangle: it has
// a size and the middle of its caption lies on one of the screens, so the
// user can reach it (a rectangle from a monitor no longer attached cannot).
bool rememberedRectangleOnScreens(const AnalysisSettings& settings,
                                  const std::vector<ScreenRectangle>& screens);

// Remembers `window` as the main window's rectangle when it is an ordinary
// window on a screen that exists: wider than 200 and taller than 150 pixels,
// smaller than that screen (so a maximised window is not remembered).
void rememberWindowRectangle(AnalysisSettings& settings, const ScreenRectangle& window,
                             const std::vector<ScreenRectangle>& screens);

}  // namespace tolk
