/*
 * Decides whether a remembered main-window rectangle can be reused, and whether the current
 * rectangle is worth remembering. Both checks rest on one test: which screen holds a point of the
 * caption, at the window's horizontal middle and 10 pixels below its top edge.
 * rememberedRectangleOnScreens reads the rectangle from the settings. rememberWindowRectangle
 * writes a rectangle into them only when it also passes the size limits, and otherwise leaves the
 * earlier one.
 */
#include "analyzer/settings/window_rectangle.h"

namespace tolk {

namespace {

constexpr int kCaptionMiddle = 10;  // pixels below the window's top edge
constexpr int kNarrowestWidth = 200;
constexpr int kLowestHeight = 150;

// The screen that holds the middle of the window's caption, or nullptr.
const ScreenRectangle* screenOfCaption(const ScreenRectangle& window,
                                       const std::vector<ScreenRectangle>& screens) {
  // Sums are done in long so that left plus half the width cannot overflow int. Left and top edges
  // count as inside and right and bottom edges do not: with screens at 0 and 1920 that are 1920
  // wide, x = 1920 belongs only to the second screen.
  const long x = long(window.left) + window.width / 2;
  const long y = long(window.top) + kCaptionMiddle;
  for (const auto& screen : screens) {
    if (x >= screen.left && x < long(screen.left) + screen.width && y >= screen.top &&
        y < long(screen.top) + screen.height) {
      return &screen;
    }
  }
  return nullptr;
}

}  // namespace

bool rememberedRectangleOnScreens(const AnalysisSettings& settings,
                                  const std::vector<ScreenRectangle>& screens) {
  const ScreenRectangle window{settings.windowLeft, settings.windowTop, settings.windowWidth,
                               settings.windowHeight};
  // A zero or negative size fails before any screen is searched, so a never-set rectangle (all
  // zero) is not placed.
  return window.width > 0 && window.height > 0 && screenOfCaption(window, screens) != nullptr;
}

void rememberWindowRectangle(AnalysisSettings& settings, const ScreenRectangle& window,
                             const std::vector<ScreenRectangle>& screens) {
  const ScreenRectangle* screen = screenOfCaption(window, screens);
  // The comparisons are strict. A width of exactly 200, or exactly the screen's width (a maximised
  // 1920 on a 1920 screen), is rejected and the stored rectangle stays as it was.
  if (!screen || window.width <= kNarrowestWidth || window.height <= kLowestHeight ||
      window.width >= screen->width || window.height >= screen->height) {
    return;
  }
  settings.windowLeft = window.left;
  settings.windowTop = window.top;
  settings.windowWidth = window.width;
  settings.windowHeight = window.height;
}

}  // namespace tolk
