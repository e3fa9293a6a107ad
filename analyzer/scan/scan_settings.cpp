/*
 * Turns the dialog's request and a window's layout into the fixed settings of a run. It first
 * applies the dialog's checks: the high limit is capped, and a narrow band or a short time span is
 * refused. It then fits the band to the Nyquist frequency or to the logarithmic range, takes the
 * rows and the column time from the layout and the view, and picks the FFT size and resolution
 * from whichever of the two the request gives. The remaining fields are copied across unchanged.
 */
#include "analyzer/scan/scan_settings.h"

#include <algorithm>

#include "analyzer/analysis/resolution_rules.h"

namespace tolk {

namespace {

constexpr int kHighestBandLimitHz = 24000;
constexpr int kNarrowestBandHz = 10;
// Logarithmic scales clamp the low limit into 20 ... 1000 Hz and run up to the Nyquist frequency,
// whatever high limit was asked for.
constexpr int kLogLowestHz = 20;
constexpr int kLogHighestLowHz = 1000;
// The live engines' Oct/3 scale has one band per third of an octave.
constexpr int kLiveThirdOctaveBands = 3;

}  // namespace

Result<ScanInputSettings> planScanInput(const ScanInputRequest& request, const ImageLayout& layout,
                                        std::vector<std::string>* notes) {
  int low = request.lowBandLimitHz;
  int high = request.highBandLimitHz;
  if (high > kHighestBandLimitHz) {
    high = kHighestBandLimitHz;
    if (notes) notes->push_back("Highest Frequency Limited to 24 kHz");
  }
  // Both refusals test the values as asked (after the 24000 Hz cap) and run before the band is
  // fitted to the sample rate.
  if (high - low < kNarrowestBandHz) return Error{"Improper Frequency Limits", ErrorKind::Refused};
  if (request.displayWidthSeconds < 1) return Error{"Improper Time Span", ErrorKind::Refused};
  const int rate = int(request.format.sampleRateHz);
  const int nyquist = rate / 2;
  if (request.freqScale == FrequencyScale::Linear) {
    high = std::min(high, nyquist);
    // At 8000 Hz, for example, a 0 ... 6000 Hz request becomes 0 ... 4000 Hz, with the low limit
    // at most 3990. The max(0, ...) keeps clamp's upper bound from dropping below its lower bound
    // when high is under 10.
    low = std::clamp(low, 0, std::max(0, high - kNarrowestBandHz));
  } else {
    low = std::clamp(low, kLogLowestHz, kLogHighestLowHz);
    high = nyquist;
  }

  const bool scope = isScopeView(request.view);
  const bool dual = request.format.channels == 2 && request.channelSelect == ChannelSelect::Dual;
  // This is the scroll views' column time; scope views replace it with 10 ms below and in the
  // automatic resolution.
  const double msPerColumn = msPerColumnFor(request.displayWidthSeconds, layout, dual);
  const DisplayMode mode =
      request.view == ScanView::Scroll1 ? DisplayMode::Scroll1 : DisplayMode::Scroll2;
  const int rows = scope ? layout.scopePoints : spectrumRows(layout, mode);
  // A layout with fewer than two rows or plot points is refused with the same message as a narrow
  // band.
  if (rows < 2) return Error{"Improper Frequency Limits", ErrorKind::Refused};

  ResolutionChoice resolution;
  const int bandHeight = layout.imageHeight - layout.timeAxisHeight;
  const float automatic = automaticResolutionHz(request.freqScale, low, high, rate,
                                                scope ? 10.0 : msPerColumn, bandHeight);
  // If an FFT size is given, it is used with the given resolution or else the automatic one. If
  // only a resolution is given, the FFT size is derived from it. If neither is given, both are
  // automatic.
  if (request.fftSize) {
    resolution =
        manualResolution(*request.fftSize, request.freqResolutionHz.value_or(automatic), rate);
  } else if (request.freqResolutionHz) {
    resolution = manualResolution(fftSizeForResolution(rate, *request.freqResolutionHz),
                                  *request.freqResolutionHz, rate);
  } else {
    resolution = automaticResolution(automatic, rate);
  }

  ScanInputSettings settings;
  settings.deviceIndex = request.deviceIndex;
  settings.format = request.format;
  settings.view = request.view;
  settings.channelSelect = request.channelSelect;
  ColumnSettings& c = settings.columns;
  c.fftSize = resolution.fftSize;
  c.sampleRateHz = rate;
  c.channels = request.format.channels;
  // The window length is the inverse of the resolution: 11.71875 Hz gives 1000 / 11.71875 = 85.33
  // ms.
  c.windowMs = 1000.0f / resolution.freqResolutionHz;
  c.resolutionTenths = resolution.resolutionTenths;
  c.msPerColumn = scope ? 10.0 : msPerColumn;
  c.averagingTimeMs = request.averagingTimeMs;
  c.averagingRule = AveragingRule::SkipInvalid;
  c.rows.scale = request.freqScale;
  c.rows.rowCount = rows;
  c.rows.lowHz = low;
  c.rows.highHz = high;
  c.rows.bandsPerOctave =
      request.freqScale == FrequencyScale::ThirdOctave ? kLiveThirdOctaveBands : 30;
  c.splGain = request.splGain;
  // At least one column, even when the layout leaves no room.
  settings.displayColumns = std::max(1, visibleColumns(layout, dual));
  settings.recordMode = request.recordMode;
  settings.recordFile = request.recordFile;
  settings.triggerLevel = request.triggerLevel;
  settings.gainAttenuationDb = request.gainAttenuationDb;
  return settings;
}

}  // namespace tolk
