#pragma once

#include <filesystem>
#include <optional>

#include "analyzer/analysis/image_layout.h"
#include "analyzer/base/error.h"
#include "analyzer/devices/sound_devices.h"
#include "analyzer/dsp/column_pipeline.h"
#include "analyzer/recording/recorder.h"

namespace tolk {

enum class ScanView { Scroll1, Scroll2, Scope1, Scope2 };

inline bool isScopeView(ScanView view) {
  return view == ScanView::Scope1 || view == ScanView::Scope2;
}

// Everything a Scan Input run fixes at its start.
struct ScanInputSettings {
  int deviceIndex = kDefaultDevice;
  SoundFormat format;
  ScanView view = ScanView::Scroll2;
  ChannelSelect channelSelect = ChannelSelect::Dual;
  // The column pipeline's settings: rows are the display rows (scroll
  // views) or the plot points (scope views); msPerColumn is the scroll
  // views' column time (scope views pace their frames at 10 ms nominal).
  ColumnSettings columns;
  // Columns the scroll display holds (for a stereo Dual view, those of one
  // half): how many column times measure the pace.
  int displayColumns = 1;
  RecordMode recordMode = RecordMode::Off;
  std::filesystem::path recordFile;
  int triggerLevel = 90;  // internal level scale, 30 ... 120
  double gainAttenuationDb = 0;
};

// What the user asks of a Scan Input run (the Scan Input dialog's values).
struct ScanInputRequest {
  int deviceIndex = kDefaultDevice;
  SoundFormat format;
  ScanView view = ScanView::Scroll2;
  FrequencyScale freqScale = FrequencyScale::Linear;
  int lowBandLimitHz = 0;
  int highBandLimitHz = 6000;
  double displayWidthSeconds = 10;
  std::optional<int> fftSize;  // none: the automatic choice
  std::optional<float> freqResolutionHz;
  int averagingTimeMs = 0;
  ChannelSelect channelSelect = ChannelSelect::Dual;
  double gainAttenuationDb = 0;
  std::optional<double> splGain;
  RecordMode recordMode = RecordMode::Off;
  std::filesystem::path recordFile;
  int triggerLevel = 90;
};

// The settings of a run for a window of the given layout, with the dialog's
// checks: a high band limit above 24000 Hz is set to 24000 (`notes` gets
// "Highest Frequency Limited to 24 kHz"), a band narrower than 10 Hz is
// refused with "Improper Frequency Limits", a display width below 1 second
// with "Improper Time Span".
Result<ScanInputSettings> planScanInput(const ScanInputRequest& request, const ImageLayout& layout,
                                        std::vector<std::string>* notes = nullptr);

}  // namespace tolk
