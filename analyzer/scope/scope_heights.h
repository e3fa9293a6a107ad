#pragma once

#include <string>

#include "analyzer/scope/scope_geometry.h"
#include "analyzer/scope/scope_view.h"

namespace tolk {

// The height in pixels above the baseline of a quarter-decibel level code:
// scopeLevelMin lies on the baseline and scopeLevelMax at the top of the
// plot; anything outside stays within the plot.
int levelHeight(int code, const ScopeLimits& limits, const ScopeGeometry& g);

// The height of the left-minus-right difference on the fixed 60 dB scale of
// the delta axis: equal levels at half the plot height, +30 dB at the top.
int deltaHeight(int leftCode, int rightCode, const ScopeGeometry& g);

// The level the axis shows at window row y: internal dB less 90 without a
// sound pressure level calibration for a Signal plot, the difference in dB
// for a delta plot.
double pointerLevel(int y, const ScopeView& view, const ScopeGeometry& g);

// The level readout's text for a level ("%-4.0f").
std::string levelReadoutText(double level);

}  // namespace tolk
