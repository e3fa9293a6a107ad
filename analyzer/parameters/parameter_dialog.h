#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "analyzer/analysis/image_layout.h"
#include "analyzer/audio/wave_file_info.h"
#include "analyzer/parameters/control_catalog.h"
#include "analyzer/parameters/dialog_template.h"
#include "analyzer/settings/analysis_settings.h"

namespace tolk {

// What a parameter dialog needs besides the settings: the image area the run
// will draw into, and for the file dialogs the wave file and the segment
// shown in the begin and end boxes.
struct DialogContext {
  ImageLayout layout;
  int signalChannels = 1;  // of the wave file (file dialogs)
  int signalRateHz = 0;    // of the wave file (file dialogs)
  double fileDurationMs = 0;
  double segmentBeginMs = 0;  // the segment shown, in ms of the file
  double segmentEndMs = 0;
  // A run on new material: the Analyze and manual Scan Input dialogs then
  // compute the resolution afresh instead of showing the stored one.
  bool freshAnalysis = true;

  // The context of a file dialog on `wave`, with the whole file as the segment.
  static DialogContext forWave(const WaveFileInfo& wave, const ImageLayout& layout);
};

// The state of one control as the dialog shows it.
struct ControlState {
  bool enabled = true;
  bool checked = false;  // radios
  int minimum = 0;       // scroll bars
  int maximum = 0;
  int value = 0;
  std::string text;  // edits
};

// How a scroll bar was moved: by an arrow or a page click toward the lower or
// the higher end, or by dragging the thumb to a position.
enum class ScrollAction { LineLower, LineHigher, PageLower, PageHigher, Drag };

// What OK hands back: the settings to commit and, for the file dialogs, the
// segment to analyse or play (ms of the file, begin < end).
struct DialogResult {
  AnalysisSettings settings;
  std::optional<double> beginMs;
  std::optional<double> endMs;
};

// The rules of an analysis parameter dialog without its window: it holds
// working copies of the settings it edits, keeps their couplings while the
// user works (FFT size, resolution and rate; band limits and the Nyquist
// frequency; display width and time per column; level maximum and minimum),
// and gives the settings back only on OK. Cancel is simply not calling
// accept(): nothing is written before it.
class ParameterDialog {
 public:
  ParameterDialog(DialogTemplate dialog, const AnalysisSettings& settings,
                  const DialogContext& context);

  DialogTemplate dialogTemplate() const { return template_; }
  const std::vector<int>& controlIds() const { return ids_; }
  bool has(int control) const { return states_.count(control) > 0; }
  // The state of a control of this template (throws for another).
  const ControlState& control(int id) const { return states_.at(id); }
  const AnalysisSettings& working() const { return w_; }
  // The automatic resolution shown in box 1128, in Hz of the material.
  float automaticResolution() const { return automaticHz_; }

  void chooseRadio(int id);
  void scroll(int bar, ScrollAction action, int position = 0);
  // The user left a typed box with `text`: a number takes effect within the
  // box's range, anything else leaves the value in force; the box then shows it.
  void finishEdit(int edit, std::string_view text);
  void reset();
  DialogResult accept() const;

 private:
  bool manual() const { return isManual(template_); }
  bool scanInput() const { return isScanInput(template_); }
  bool scopeFamily(int mode) const { return mode == ids::kScope1 || mode == ids::kScope2; }
  bool scope() const { return scopeFamily(w_.displayMode); }
  bool linear() const { return w_.freqScale == ids::kLinear; }
  bool stereo() const { return w_.channelCount == ids::kStereo; }
  int nyquist() const { return w_.sampleRate / 2; }
  int highCeiling() const;
  int multiplier() const;
  int timeFactor() const;
  int& familyAveragingTime();
  int familyAveragingTime() const;
  float msPerColumn(const AnalysisSettings& s) const;
  float automaticHz(const AnalysisSettings& s) const;

  void open(const AnalysisSettings& settings);
  void openManualResolution();
  void applyAutomatic();
  void applyBandForRate();
  void chooseDisplayMode(int mode);
  void chooseFreqScale(int scale);
  void chooseRate(int choice);
  void scrollLowBand(ScrollAction action, int position);
  void scrollHighBand(ScrollAction action, int position);
  void scrollAnalyzeManualBand(int bar, ScrollAction action, int position);
  void scrollLevel(int bar, ScrollAction action, int position);
  void enforcePlotType();
  void refresh();
  std::string levelText(int level) const;

  DialogTemplate template_;
  DialogContext context_;
  std::vector<int> ids_;
  std::map<int, ControlState> states_;
  AnalysisSettings w_;
  int levelMax_ = 90;  // the level pair of the current display family
  int levelMin_ = 0;
  int recordMode_ = ids::kRecordOff;
  bool channelsLocked_ = false;  // L-R Signal Delta on opening an automatic Analyze dialog
  float automaticHz_ = 0;
  double beginMs_ = 0;
  double endMs_ = 0;
};

}  // namespace tolk
