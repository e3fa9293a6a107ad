/*
 * Translates the window's AnalysisSettings, which hold dialog control ids, into the enums and
 * numbers of a Scan Input request and a scope view. The anonymous helpers map ids to enums with a
 * fallback default, and stereo() decides mono against stereo for all three public functions.
 */
#include "analyzer/shell/scan_request.h"

#include "analyzer/shell/setting_choices.h"

namespace tolk {

namespace {

ScanView viewOf(int displayMode) {
  switch (displayMode) {
    case ids::kScroll1:
      return ScanView::Scroll1;
    case ids::kScope1:
      return ScanView::Scope1;
    case ids::kScope2:
      return ScanView::Scope2;
    // Any mode id other than Scroll 1 and the two scopes, an unknown one included, gives Scroll2.
    default:
      return ScanView::Scroll2;
  }
}

RecordMode recordModeOf(int recordMode) {
  switch (recordMode) {
    case ids::kRecordOn:
      return RecordMode::On;
    case ids::kRecordTrigger:
      return RecordMode::Trigger;
    // Any id but On or Trigger means no recording.
    default:
      return RecordMode::Off;
  }
}

bool stereo(const AnalysisSettings& settings) {
  return settings.channelCount == ids::kStereo;
}

}  // namespace

ScanInputRequest scanRequestFromSettings(const AnalysisSettings& settings,
                                         bool completeParameters) {
  ScanInputRequest r;
  r.format.sampleRateHz = std::uint32_t(sampleRateForChoice(settings.sampleRateChoice));
  r.format.channels = stereo(settings) ? 2 : 1;
  // Only the 24-bit id gives 24; every other value gives 16.
  r.format.bitsPerSample = settings.sampleBits == ids::kBits24 ? 24 : 16;
  r.view = viewOf(settings.displayMode);
  r.freqScale = freqScaleOf(settings.freqScale);
  r.lowBandLimitHz = settings.lowBandLimit;
  r.highBandLimitHz = settings.highBandLimit;
  r.displayWidthSeconds = settings.displayWidth;
  // Without complete parameters, fftSize and freqResolutionHz keep the values ScanInputRequest
  // starts with.
  if (completeParameters) {
    r.fftSize = settings.fftSize;
    r.freqResolutionHz = settings.freqResolution;
  }
  r.averagingTimeMs = settings.averagingTimeInForce;
  r.channelSelect = channelSelectOf(settings.channelSelect);
  r.gainAttenuationDb = settings.gainAttenuationDb;
  r.recordMode = recordModeOf(settings.recordMode);
  r.triggerLevel = settings.triggerLevel;
  return r;
}

ScopeView scopeViewFromSettings(const AnalysisSettings& settings, bool grid) {
  ScopeView v;
  v.style = settings.displayMode == ids::kScope2 ? ScopeStyle::Bars : ScopeStyle::Line;
  // Mono settings ignore channelSelect; stereo ones map Left, Right and Dual one to one.
  if (!stereo(settings)) {
    v.channels = ScopeChannels::Mono;
  } else {
    switch (channelSelectOf(settings.channelSelect)) {
      case ChannelSelect::Left:
        v.channels = ScopeChannels::Left;
        break;
      case ChannelSelect::Right:
        v.channels = ScopeChannels::Right;
        break;
      case ChannelSelect::Dual:
        v.channels = ScopeChannels::Dual;
        break;
    }
  }
  // Only the Signal Delta id chooses the delta plot; anything else plots the signal.
  v.plotType =
      settings.plotType == ids::kSignalDelta ? ScopePlotType::SignalDelta : ScopePlotType::Signal;
  v.freqScale = freqScaleOf(settings.freqScale);
  v.limits = {settings.lowBandLimit, settings.highBandLimit, settings.scopeLevelMin,
              settings.scopeLevelMax};
  v.splCalibrated = settings.splCalibrated();
  v.grid = grid;
  v.marker1Hz = settings.marker1Freq;
  v.marker2Hz = settings.marker2Freq;
  return v;
}

std::vector<int> shownChannelsOf(const AnalysisSettings& settings) {
  // Stereo Right gives {1}, stereo Dual falls through to {0, 1}, and mono gives {0} whatever
  // channelSelect holds.
  if (!stereo(settings)) return {0};
  switch (channelSelectOf(settings.channelSelect)) {
    case ChannelSelect::Left:
      return {0};
    case ChannelSelect::Right:
      return {1};
    case ChannelSelect::Dual:
      break;
  }
  return {0, 1};
}

}  // namespace tolk
