/*
 * Runs each Placement through both functions against two screens side by side. placed is the
 * expected answer of rememberedRectangleOnScreens when the rectangle is already stored. remembered
 * says whether rememberWindowRectangle replaces a known earlier rectangle. The test name is taken
 * from each Placement's name.
 */
#include "analyzer/settings/window_rectangle.h"

#include <gtest/gtest.h>

namespace tolk {
namespace {

// Two monitors side by side: 1920 x 1080 and 1280 x 1024 to its right.
const std::vector<ScreenRectangle> kScreens{{0, 0, 1920, 1080}, {1920, 0, 1280, 1024}};

struct Placement {
  const char* name;
  ScreenRectangle window;
  bool placed;
  bool remembered;
};

class WindowRectangleTest : public ::testing::TestWithParam<Placement> {};

TEST_P(WindowRectangleTest, OnlyOnAScreenThatExists) {
  const Placement& p = GetParam();
  AnalysisSettings stored;
  stored.windowLeft = p.window.left;
  stored.windowTop = p.window.top;
  stored.windowWidth = p.window.width;
  stored.windowHeight = p.window.height;
  EXPECT_EQ(rememberedRectangleOnScreens(stored, kScreens), p.placed);

  AnalysisSettings settings;
  // The marker values 7 and 900 show whether rememberWindowRectangle overwrote the fields or left
  // them alone.
  settings.windowLeft = 7;
  settings.windowWidth = 900;
  rememberWindowRectangle(settings, p.window, kScreens);
  EXPECT_EQ(settings.windowLeft, p.remembered ? p.window.left : 7);
  EXPECT_EQ(settings.windowWidth, p.remembered ? p.window.width : 900);
}

// The caption point is left plus half the width, and top plus 10. AcrossBoth gives 1500 + 450 =
// 1950, on the second screen. DetachedMonitor gives 3800, past that screen's right edge at 3200.
// CaptionAboveTheScreens gives y = -30. Narrow is exactly 200 wide, which is not more than 200.
// Maximised equals its screen's size.
INSTANTIATE_TEST_SUITE_P(
    Placements, WindowRectangleTest,
    ::testing::Values(Placement{"FirstScreen", {100, 50, 1000, 700}, true, true},
                      Placement{"SecondScreen", {2000, 100, 800, 600}, true, true},
                      Placement{"AcrossBoth", {1500, 100, 900, 600}, true, true},
                      Placement{"DetachedMonitor", {3400, 100, 800, 600}, false, false},
                      Placement{"CaptionAboveTheScreens", {100, -40, 800, 600}, false, false},
                      Placement{"NoSize", {100, 50, 0, 0}, false, false},
                      Placement{"Narrow", {100, 50, 200, 600}, true, false},
                      Placement{"Maximised", {0, 0, 1920, 1080}, true, false}),
    [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace tolk
