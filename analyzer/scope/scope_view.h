#pragma once

#include "analyzer/dsp/row_levels.h"

namespace tolk {

// Scope 1 draws each trace as a line through its points, Scope 2 as bars.
enum class ScopeStyle { Line, Bars };

// Which channels the plot shows: mono input, or one or both channels of stereo input.
enum class ScopeChannels { Mono, Left, Right, Dual };

// Signal plots the spectrum; SignalDelta plots the left-minus-right level
// difference around the middle of the plot.
enum class ScopePlotType { Signal, SignalDelta };

// The band and level range a plot is drawn for; a reference trace is shown
// only while they are the ones it was taken with.
struct ScopeLimits {
  int lowBandLimit = 0;  // analysis Hz
  int highBandLimit = 6000;
  int scopeLevelMin = -30;  // internal dB
  int scopeLevelMax = 90;

  bool operator==(const ScopeLimits&) const = default;
};

// What the spectrum plot shows and how.
struct ScopeView {
  ScopeStyle style = ScopeStyle::Line;
  ScopeChannels channels = ScopeChannels::Mono;
  ScopePlotType plotType = ScopePlotType::Signal;
  FrequencyScale freqScale = FrequencyScale::Linear;
  ScopeLimits limits;
  int multiplier = 1;  // frequencies are shown times this
  bool splCalibrated = false;
  bool grid = false;
  int marker1Hz = 0;  // frequency markers (shown Hz), 0 for none
  int marker2Hz = 0;
};

}  // namespace tolk
