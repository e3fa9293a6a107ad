#pragma once

#include "analyzer/display/axes.h"

namespace tolk {

// The spectrum band of a Scroll display in target pixels at `scale`: the
// rows between the waveform strip (Scroll 2) and the time labels.
struct SpectrumBand {
  int top = 0;     // y of the highest row
  int bottom = 0;  // y just below the lowest row (the top of the time band)
  int height = 0;  // rows
};

SpectrumBand spectrumBand(const AxesContext& context, double scale);

// A length in window pixels at `scale`, rounded.
int scaledPixels(int value, double scale);

}  // namespace tolk
