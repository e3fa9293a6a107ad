/*
 * Describes which controls each parameter dialog template holds and how each one looks. groupsOf
 * builds the labelled groups in reading order by testing the template's family: scan input or not,
 * Analyze or not, manual or automatic, ultrasound. controlsOf flattens those groups and appends
 * the OK, Cancel and Reset buttons. kindOf and captionOfControl depend only on the control id,
 * while isTypedEdit also needs the template to decide whether the width box accepts typing.
 */
#include "analyzer/parameters/control_catalog.h"

#include <map>

#include "analyzer/parameters/control_ids.h"
#include "analyzer/settings/setting_ids.h"

namespace tolk {

namespace {

using T = DialogTemplate;
using namespace controls;

// A linear search over a short list of templates.
bool in(T dialog, std::initializer_list<T> templates) {
  for (const T t : templates) {
    if (t == dialog) return true;
  }
  return false;
}

// Built once on first use and shared by every later call. Several ids share a caption ("Off",
// "sec"), and ids missing from the map, such as the edits and the bars other than Max and Min, get
// an empty caption.
const std::map<int, std::string>& captions() {
  static const std::map<int, std::string> table{
      {ids::kRate22k, "22k"},
      {ids::kRate44k, "44k"},
      {ids::kRate48k, "48k"},
      {ids::kRate96k, "96k"},
      {ids::kMono, "Mono"},
      {ids::kStereo, "Stereo"},
      {ids::kBits16, "16 bits"},
      {ids::kBits24, "24 bits"},
      {ids::kLeft, "Left"},
      {ids::kRight, "Right"},
      {ids::kDual, "Dual"},
      {ids::kScroll1, "Scroll 1"},
      {ids::kScroll2, "Scroll 2"},
      {ids::kScope1, "Scope 1"},
      {ids::kScope2, "Scope 2"},
      {ids::kSignal, "Signal"},
      {ids::kSignalDelta, "L-R Signal Delta"},
      {ids::kAveragingOff, "Off"},
      {ids::kAveragingMsec, "msec"},
      {ids::kAveragingSec, "sec"},
      {ids::kPaletteCb, "CB"},
      {ids::kPaletteBw, "BW"},
      {ids::kPaletteUser, "User"},
      {ids::kLinear, "Linear"},
      {ids::kLog, "Log"},
      {ids::kOctave3, "Oct/3"},
      {kFft512, "512"},
      {kFft1024, "1024"},
      {kFft2048, "2048"},
      {kFft4096, "4096"},
      {kFft8192, "8192"},
      {kFft16384, "16384"},
      {ids::kWidthSec, "sec"},
      {ids::kWidthMin, "min"},
      {ids::kRecordOff, "Off"},
      {ids::kRecordOn, "On"},
      {ids::kRecordTrigger, "Trigger"},
      {ids::kConversionOff, "Off"},
      {ids::kConversionFreqDiv, "Freq Div"},
      {ids::kConversionTimeExp, "Time Exp"},
      {kLevelMaxBar, "Max"},
      {kLevelMinBar, "Min"},
      {kOk, "OK"},
      {kCancel, "Cancel"},
      {kReset, "Reset"},
  };
  return table;
}

}  // namespace

std::vector<ControlGroup> groupsOf(T d) {
  const bool manual = isManual(d);
  const bool automatic = !manual;
  std::vector<ControlGroup> groups;
  // Only the Scan Input templates lack the Begin and End boxes; in their place they get the Rate,
  // Type and Resolution groups below.
  if (!isScanInput(d)) groups.push_back({"Begin - End  (sec)", {kBeginEdit, kEndEdit}});
  if (isScanInput(d)) {
    groups.push_back({"Rate (Hz)", {ids::kRate22k, ids::kRate44k, ids::kRate48k, ids::kRate96k}});
    groups.push_back({"Type", {ids::kMono, ids::kStereo}});
    groups.push_back({"Resolution", {ids::kBits16, ids::kBits24}});
  }
  groups.push_back({"Channels", {ids::kLeft, ids::kRight, ids::kDual}});
  // Analyze templates offer only the two scroll displays and have no Plot Type group. Every other
  // template adds the scope displays and Signal/L-R Signal Delta.
  if (isAnalyze(d)) {
    groups.push_back({"Display", {ids::kScroll1, ids::kScroll2}});
  } else {
    groups.push_back({"Display", {ids::kScroll1, ids::kScroll2, ids::kScope1, ids::kScope2}});
    groups.push_back({"Plot Type", {ids::kSignal, ids::kSignalDelta}});
  }
  groups.push_back({"Palette", {ids::kPaletteCb, ids::kPaletteBw, ids::kPaletteUser}});
  // Manual and automatic Analyze lack Oct/3, AnalyzeUltrasound has no scale group at all, and
  // every scan template offers all three scales.
  if (in(d, {T::AnalyzeManual, T::AnalyzeAutomatic})) {
    groups.push_back({"Freq Scale", {ids::kLinear, ids::kLog}});
  } else if (d != T::AnalyzeUltrasound) {
    groups.push_back({"Freq Scale", {ids::kLinear, ids::kLog, ids::kOctave3}});
  }
  // Manual templates get averaging, the level bars, the FFT size and a resolution bar. Automatic
  // ones only show the resolution in one box.
  if (manual) {
    groups.push_back(
        {"Averaging",
         {ids::kAveragingOff, ids::kAveragingMsec, ids::kAveragingSec, kAveragingEdit}});
    groups.push_back(
        {"Spectrum Level (dB/Hz)", {kLevelMaxBar, kLevelMaxEdit, kLevelMinBar, kLevelMinEdit}});
    groups.push_back(
        {"FFT Size (Points)", {kFft512, kFft1024, kFft2048, kFft4096, kFft8192, kFft16384}});
    groups.push_back({"Freq Resolution (Hz)", {kResolutionBar, kResolutionEdit}});
  } else {
    groups.push_back({"Frequency Resolution (Hz)", {kAutoResolutionEdit}});
  }
  groups.push_back({"High Band Limit (Hz)", {kHighBandBar, kHighBandEdit}});
  groups.push_back({"Low Band Limit (Hz)", {kLowBandBar, kLowBandEdit}});
  // kWidthEdit belongs to exactly one group in each template: the manual group with the unit
  // radios, or the automatic group with the width bar below.
  if (manual) {
    groups.push_back({"Scroll Display Width", {ids::kWidthSec, ids::kWidthMin, kWidthEdit}});
    groups.push_back({"Cursor Frequency Offset (Hz)", {kCursorOffsetEdit}});
  }
  if (automatic) groups.push_back({"Display Width (sec)", {kWidthBar, kWidthEdit}});
  if (isScanInput(d)) {
    groups.push_back({"Recording Enable", {ids::kRecordOff, ids::kRecordOn, ids::kRecordTrigger}});
    groups.push_back({"Trigger Level (dB)", {kTriggerBar, kTriggerEdit}});
  }
  if (d == T::AnalyzeUltrasound) {
    groups.push_back({"Freq Conversion",
                      {ids::kConversionOff, ids::kConversionFreqDiv, ids::kConversionTimeExp}});
    groups.push_back({"Freq Scale Multiplier", {kMultiplierBar, kMultiplierEdit}});
  }
  return groups;
}

// Ids keep the group order and are followed by the three buttons. In the groups above, each id
// appears once per template.
std::vector<int> controlsOf(DialogTemplate dialog) {
  std::vector<int> all;
  for (const auto& group : groupsOf(dialog)) {
    all.insert(all.end(), group.members.begin(), group.members.end());
  }
  all.insert(all.end(), {kOk, kCancel, kReset});
  return all;
}

// The answer depends on the id alone. Every id not listed, including the FFT size radios and any
// unknown id, counts as a Radio.
ControlKind kindOf(int control) {
  switch (control) {
    case kOk:
    case kCancel:
    case kReset:
      return ControlKind::Button;
    case kLevelMaxBar:
    case kLevelMinBar:
    case kResolutionBar:
    case kHighBandBar:
    case kLowBandBar:
    case kWidthBar:
    case kTriggerBar:
    case kMultiplierBar:
      return ControlKind::ScrollBar;
    case kBeginEdit:
    case kEndEdit:
    case kAveragingEdit:
    case kLevelMaxEdit:
    case kLevelMinEdit:
    case kResolutionEdit:
    case kAutoResolutionEdit:
    case kHighBandEdit:
    case kLowBandEdit:
    case kWidthEdit:
    case kCursorOffsetEdit:
    case kTriggerEdit:
    case kMultiplierEdit:
      return ControlKind::Edit;
    default:
      return ControlKind::Radio;
  }
}

std::string captionOfControl(int control) {
  const auto found = captions().find(control);
  return found == captions().end() ? std::string() : found->second;
}

// The width box takes typing only in manual templates; automatic ones set the width with the bar,
// and the box just shows it.
bool isTypedEdit(DialogTemplate dialog, int control) {
  switch (control) {
    case kBeginEdit:
    case kEndEdit:
    case kAveragingEdit:
    case kCursorOffsetEdit:
      return true;
    case kWidthEdit:
      return isManual(dialog);
    default:
      return false;
  }
}

// Begin and End allow 11 characters; every other id allows 7, whatever its kind.
int maxTextLength(int control) {
  return control == kBeginEdit || control == kEndEdit ? 11 : 7;
}

}  // namespace tolk
