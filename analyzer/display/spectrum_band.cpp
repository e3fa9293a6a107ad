/*
 * Works out the spectrum band's vertical extent in scaled pixels: it ends at the top of the time
 * axis and starts below the Scroll 2 strip, or at 0 in other modes.
 */
#include "analyzer/display/spectrum_band.h"

#include "analyzer/base/rounding.h"

namespace tolk {

int scaledPixels(int value, double scale) {
  return roundToInt(value * scale);
}

SpectrumBand spectrumBand(const AxesContext& c, double scale) {
  SpectrumBand band;
  band.bottom = scaledPixels(c.layout.imageHeight - c.layout.timeAxisHeight, scale);
  // Both edges are rounded separately, so height is the difference of the rounded values.
  band.top = c.displayMode == DisplayMode::Scroll2 ? scaledPixels(c.layout.stripHeight, scale) : 0;
  band.height = band.bottom - band.top;
  return band;
}

}  // namespace tolk
