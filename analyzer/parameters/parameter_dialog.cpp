/*
 * Models the analysis parameter dialog without a window. It keeps a working copy w_ of the
 * settings, applies radio choices, bar scrolls, finished edits and Reset to it, and after each
 * change rebuilds every control's state in refresh. open first fits the incoming settings to what
 * the template allows: rate, channels, scale, band limits, levels and resolution. The level pair,
 * segment and record mode are kept in separate fields and only merged back by accept, which also
 * derives the resolution, column time and a segment that is never empty. DialogContext supplies
 * the file's facts and the image layout.
 */
#include "analyzer/parameters/parameter_dialog.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "analyzer/analysis/resolution_rules.h"
#include "analyzer/base/rounding.h"
#include "analyzer/parameters/control_ids.h"
#include "analyzer/parameters/typed_number.h"
#include "analyzer/text/number_text.h"

namespace tolk {

namespace {

using namespace controls;
using T = DialogTemplate;

constexpr int kScanInputHighestHz = 24000;
constexpr int kBandGapHz = 500;  // kept between the limits by every dialog but the manual Analyze
constexpr int kLogLowestHz = 20;
constexpr int kLogHighestLowHz = 1000;
constexpr int kAnalyzeManualLogLowestHz = 10;
constexpr int kLevelOffset = 60;  // level bars hold v + 60
constexpr int kUncalibratedLevelShift = 90;
constexpr float kDefaultWidthSeconds = 10;
constexpr float kLongestWidthSeconds = 3600;
constexpr int kLongestAveragingMs = 600000;
constexpr int kWidthBarLowest = 1;  // tenths of a second
constexpr int kWidthBarHighest = 600;
constexpr int kLowestTrigger = 30;
constexpr int kHighestTrigger = 120;
constexpr int kMostMultiplier = 32;

// v rounded toward zero to a multiple of n.
int roundDown(int v, int n) {
  // C++ % truncates toward zero, so 35 gives 30 and -35 gives -30.
  return v - v % n;
}

bool toLower(ScrollAction a) {
  return a == ScrollAction::LineLower || a == ScrollAction::PageLower;
}
bool isPage(ScrollAction a) {
  return a == ScrollAction::PageLower || a == ScrollAction::PageHigher;
}

int fftSizeOfRadio(int id) {
  // Ids 1082 to 1087 shift 512 left by 0 to 5; 1085 gives 4096.
  return 512 << (id - kFft512);
}

// The usual step of a bar: `line` for arrows, `page` for page clicks, signed by direction.
int step(ScrollAction action, int line, int page) {
  const int size = isPage(action) ? page : line;
  return toLower(action) ? -size : size;
}

}  // namespace

DialogContext DialogContext::forWave(const WaveFileInfo& wave, const ImageLayout& layout) {
  DialogContext context;
  context.layout = layout;
  context.signalChannels = wave.channels;
  context.signalRateHz = int(wave.sampleRateHz);
  // Duration is data bytes over bytes per second. For 44100 Hz, 2 channels and 16 bits that is
  // 176400 bytes per second, so 1764000 bytes last 10000 ms. A zero rate, channel count or bit
  // depth gives a duration of 0.
  const double bytesPerSecond =
      double(wave.sampleRateHz) * wave.channels * (wave.bitsPerSample / 8.0);
  context.fileDurationMs = bytesPerSecond > 0 ? wave.dataBytes * 1000.0 / bytesPerSecond : 0;
  context.segmentBeginMs = 0;
  // The segment starts as the whole file.
  context.segmentEndMs = context.fileDurationMs;
  return context;
}

ParameterDialog::ParameterDialog(DialogTemplate dialog, const AnalysisSettings& settings,
                                 const DialogContext& context)
    : template_(dialog), context_(context), ids_(controlsOf(dialog)) {
  // Creates a default state for every control of the template before open calls refresh.
  for (const int id : ids_) states_[id];
  open(settings);
}

int ParameterDialog::highCeiling() const {
  // Live input is never analysed above 24 kHz, whatever the capture rate.
  return scanInput() ? std::min(kScanInputHighestHz, nyquist()) : nyquist();
}

int ParameterDialog::multiplier() const {
  // Only the ultrasound Analyze dialog and the Scan File dialog it shares
  // with the Automatic controls run under the Ultrasound controls.
  const bool ultrasound = template_ == T::AnalyzeUltrasound || template_ == T::ScanFileAutomatic;
  return ultrasound && w_.controlsMode == ids::kUltrasoundControls ? w_.freqScaleMultiplier : 1;
}

// Only time expansion stretches time. The shown begin, end and automatic width are divided by this
// factor, and typed begin and end values are multiplied by it.
int ParameterDialog::timeFactor() const {
  return w_.ultrasoundConversion == ids::kConversionTimeExp ? multiplier() : 1;
}

int& ParameterDialog::familyAveragingTime() {
  return scope() ? w_.scopeAveragingTime : w_.averagingTime;
}

int ParameterDialog::familyAveragingTime() const {
  return scope() ? w_.scopeAveragingTime : w_.averagingTime;
}

float ParameterDialog::msPerColumn(const AnalysisSettings& s) const {
  const bool dual = s.channelCount == ids::kStereo && s.channelSelect == ids::kDual;
  return float(msPerColumnFor(s.displayWidth, context_.layout, dual));
}

float ParameterDialog::automaticHz(const AnalysisSettings& s) const {
  const ImageLayout& layout = context_.layout;
  // Scroll displays and the logarithmic scales take automaticResolutionHz over the plot height,
  // with every non-linear scale passed as Log.
  if (!scopeFamily(s.displayMode) || s.freqScale != ids::kLinear) {
    const auto scale = s.freqScale == ids::kLinear ? FrequencyScale::Linear : FrequencyScale::Log;
    return automaticResolutionHz(scale, s.lowBandLimit, s.highBandLimit, s.sampleRate,
                                 msPerColumn(s), layout.imageHeight - layout.timeAxisHeight);
  }
  // Scope displays: the band over the points of the spectrum plot.
  const float rate = float(s.sampleRate);
  // On a linear scope the resolution is the band spread over the plot points, kept between rate /
  // 16384 and rate * 10 / 512. At 48000 Hz with a band of 0 to 6000 Hz and 300 points it is 20 Hz,
  // which lies between 2.9 and 937.5.
  float resolution =
      float(s.highBandLimit - s.lowBandLimit) / float(std::max(1, layout.scopePoints));
  resolution = std::max(resolution, rate / 16384);
  return std::min(resolution, rate * 10 / 512);
}

void ParameterDialog::open(const AnalysisSettings& settings) {
  w_ = settings;
  // The rate must be settled first, because nyquist() bounds the band limits further down. Scan
  // input takes it from the rate radio; other runs take rate and channel count from the signal,
  // keeping the stored rate when the signal has none.
  if (scanInput()) {
    w_.sampleRate = sampleRateForChoice(w_.sampleRateChoice);
  } else {
    if (context_.signalRateHz > 0) w_.sampleRate = context_.signalRateHz;
    w_.channelCount = context_.signalChannels == 2 ? ids::kStereo : ids::kMono;
  }
  if (isAnalyze(template_)) {
    // Analyze templates have no scope radios, so a scope display becomes Scroll 1 in the manual
    // template and Scroll 2 otherwise.
    if (scope()) w_.displayMode = template_ == T::AnalyzeManual ? ids::kScroll1 : ids::kScroll2;
    if (template_ == T::AnalyzeUltrasound) {
      w_.freqScale = ids::kLinear;
    } else if (w_.freqScale == ids::kOctave3) {
      w_.freqScale = template_ == T::AnalyzeManual ? ids::kLinear : ids::kLog;
      if (template_ == T::AnalyzeManual) w_.fftSize = 1024;
    }
    // In automatic Analyze, a stored delta plot forces dual stereo and locks the channel radios.
    // refresh then disables them, and reset leaves them as they are.
    if (!manual() && w_.plotType == ids::kSignalDelta) {
      w_.channelCount = ids::kStereo;
      w_.channelSelect = ids::kDual;
      channelsLocked_ = true;
    }
  }
  if (!scope() && w_.freqScale == ids::kOctave3) w_.freqScale = ids::kLog;
  // Automatic templates carry no cursor offset and no scroll averaging; Scan Input Automatic
  // always starts with 200 ms of scope averaging.
  if (!manual()) {
    w_.cursorFreqOffset = 0;
    w_.averagingTime = 0;
    if (template_ == T::ScanInputAutomatic) w_.scopeAveragingTime = 200;
  }
  if (template_ == T::AnalyzeUltrasound) {
    w_.controlsMode = ids::kUltrasoundControls;
    // The multiplier is clamped to 1 to 32 and is 1 while conversion is off. The time factor is
    // recomputed afterwards because it reads both values.
    w_.freqScaleMultiplier = std::clamp(w_.freqScaleMultiplier, 1, kMostMultiplier);
    if (w_.ultrasoundConversion == ids::kConversionOff) w_.freqScaleMultiplier = 1;
  }
  w_.timeExpansionFactor = timeFactor();

  // If either limit lies above nyquist(), the band resets to 0 through nyquist().
  if (nyquist() < w_.highBandLimit || nyquist() < w_.lowBandLimit) {
    w_.highBandLimit = nyquist();
    w_.lowBandLimit = 0;
  }
  if (!linear()) {
    w_.lowBandLimit = std::clamp(w_.lowBandLimit, kLogLowestHz, kLogHighestLowHz);
    w_.highBandLimit = nyquist();
  }
  // After these caps, 0 <= low <= high <= highCeiling() holds. For example, scan input at 96 kHz
  // caps the high limit at 24000.
  w_.highBandLimit = std::min(w_.highBandLimit, highCeiling());
  w_.lowBandLimit = std::clamp(w_.lowBandLimit, 0, w_.highBandLimit);
  if (w_.displayWidth <= 0 || !std::isfinite(w_.displayWidth))
    w_.displayWidth = kDefaultWidthSeconds;
  w_.triggerLevel = std::clamp(w_.triggerLevel, kLowestTrigger, kHighestTrigger);
  // The working level pair belongs to the current display family; chooseDisplayMode and accept
  // write it back.
  levelMax_ = scope() ? w_.scopeLevelMax : w_.levelMax;
  levelMin_ = scope() ? w_.scopeLevelMin : w_.levelMin;

  // Manual templates snap the stored FFT size and tenths to a valid choice, and a fresh linear
  // manual scan input instead takes the automatic resolution. Automatic scan templates and fresh
  // analyses compute the shown resolution; otherwise the stored one is shown unchanged.
  if (manual()) {
    openManualResolution();
    if (template_ == T::ScanInputManual && linear() && context_.freshAnalysis) applyAutomatic();
  } else if (template_ == T::ScanInputAutomatic || template_ == T::ScanFileAutomatic ||
             context_.freshAnalysis) {
    automaticHz_ = automaticHz(w_);
  } else {
    automaticHz_ = w_.freqResolution;
  }
  beginMs_ = context_.segmentBeginMs;
  endMs_ = context_.segmentEndMs;
  // The plot type is checked before refresh so that the delta radio's state agrees with it.
  enforcePlotType();
  refresh();
}

void ParameterDialog::openManualResolution() {
  int size = std::clamp(w_.fftSize, 512, 16384);
  // Rounds down to a power of two, so 3000 becomes 2048.
  size = int(std::bit_floor(unsigned(size)));
  const ResolutionChoice choice = manualResolution(size, w_.freqResolution, w_.sampleRate);
  w_.fftSize = choice.fftSize;
  w_.freqResolution = choice.freqResolutionHz;
  w_.resolutionTenths = choice.resolutionTenths;
}

void ParameterDialog::applyAutomatic() {
  const float resolution = automaticHz(w_);
  // Automatic templates only store the shown value; the FFT size is chosen at accept.
  if (!manual()) {
    automaticHz_ = resolution;
    return;
  }
  const int size = fftSizeForResolution(w_.sampleRate, resolution);
  const ResolutionChoice choice = manualResolution(size, resolution, w_.sampleRate);
  w_.fftSize = choice.fftSize;
  w_.freqResolution = choice.freqResolutionHz;
  w_.resolutionTenths = choice.resolutionTenths;
}

void ParameterDialog::chooseRadio(int id) {
  // Clicks on controls the template lacks, or on disabled ones, change nothing and skip refresh.
  if (!has(id) || !control(id).enabled) return;
  switch (id) {
    case ids::kRate22k:
    case ids::kRate44k:
    case ids::kRate48k:
    case ids::kRate96k:
      chooseRate(id);
      break;
    case ids::kMono:
    case ids::kStereo:
      w_.channelCount = id;
      // The channel choice changes the column time for dual stereo, so automatic templates
      // recompute the resolution.
      if (!manual()) applyAutomatic();
      break;
    case ids::kBits16:
    case ids::kBits24:
      w_.sampleBits = id;
      break;
    case ids::kDual:
    case ids::kLeft:
    case ids::kRight:
      w_.channelSelect = id;
      if (!manual()) applyAutomatic();
      break;
    case ids::kScroll1:
    case ids::kScroll2:
    case ids::kScope1:
    case ids::kScope2:
      chooseDisplayMode(id);
      break;
    case ids::kSignal:
    case ids::kSignalDelta:
      w_.plotType = id;
      break;
    case ids::kAveragingOff:
    case ids::kAveragingMsec:
    case ids::kAveragingSec:
      w_.averagingMode = id;
      break;
    case ids::kPaletteCb:
    case ids::kPaletteBw:
    case ids::kPaletteUser:
      w_.palette = id;
      break;
    case ids::kLinear:
    case ids::kLog:
    case ids::kOctave3:
      chooseFreqScale(id);
      break;
    case ids::kWidthSec:
    case ids::kWidthMin:
      w_.displayWidthUnit = id;
      break;
    case ids::kRecordOff:
    case ids::kRecordOn:
    case ids::kRecordTrigger:
      recordMode_ = id;
      break;
    case ids::kConversionOff:
    case ids::kConversionFreqDiv:
    case ids::kConversionTimeExp:
      w_.ultrasoundConversion = id;
      if (id == ids::kConversionOff) w_.freqScaleMultiplier = 1;
      w_.timeExpansionFactor = timeFactor();
      applyAutomatic();
      break;
    default:
      if (id >= kFft512 && id <= kFft16384) {
        w_.fftSize = fftSizeOfRadio(id);
        // For example, 48000 / 2048 * 15 / 10 = 35.16 Hz.
        w_.freqResolution =
            float(w_.sampleRate) / float(w_.fftSize) * float(w_.resolutionTenths) / 10;
      }
      break;
  }
  enforcePlotType();
  refresh();
}

void ParameterDialog::chooseRate(int choice) {
  w_.sampleRateChoice = choice;
  w_.sampleRate = sampleRateForChoice(choice);
  // Manual Scan Input only zeroes a linear low limit. The other templates reset the band when a
  // limit lies above the new nyquist().
  if (template_ == T::ScanInputManual) {
    if (linear()) w_.lowBandLimit = 0;
  } else if (nyquist() < w_.highBandLimit || nyquist() < w_.lowBandLimit) {
    w_.highBandLimit = nyquist();
    w_.lowBandLimit = 0;
  }
  // Then a linear high limit is capped at highCeiling(); a log band keeps its low limit in 20 to
  // 1000 Hz and spans up to highCeiling(); low never exceeds high.
  if (linear()) {
    w_.highBandLimit = std::min(w_.highBandLimit, highCeiling());
  } else {
    w_.lowBandLimit = std::clamp(w_.lowBandLimit, kLogLowestHz, kLogHighestLowHz);
    w_.highBandLimit = highCeiling();
  }
  w_.lowBandLimit = std::min(w_.lowBandLimit, w_.highBandLimit);
  applyAutomatic();
}

void ParameterDialog::chooseDisplayMode(int mode) {
  // Manual templates keep separate level pairs for scroll and scope. The current pair is saved
  // into the old family's fields and the new family's pair is loaded. Averaging defaults to msec
  // for scope and to off for scroll.
  if (manual()) {
    (scope() ? w_.scopeLevelMax : w_.levelMax) = levelMax_;
    (scope() ? w_.scopeLevelMin : w_.levelMin) = levelMin_;
  }
  w_.displayMode = mode;
  if (manual()) {
    levelMax_ = scope() ? w_.scopeLevelMax : w_.levelMax;
    levelMin_ = scope() ? w_.scopeLevelMin : w_.levelMin;
    w_.averagingMode = scope() ? ids::kAveragingMsec : ids::kAveragingOff;
  }
  if (!scope() && w_.freqScale == ids::kOctave3) w_.freqScale = ids::kLog;
  if (!manual()) applyAutomatic();
}

void ParameterDialog::chooseFreqScale(int scale) {
  w_.freqScale = scale;
  if (linear()) {
    w_.lowBandLimit = 0;
    // A new linear scale starts at 0 to 6000 Hz, capped; a log scale starts at 20 Hz and reaches
    // highCeiling().
    w_.highBandLimit = std::min({6000, nyquist(), highCeiling()});
  } else {
    w_.lowBandLimit = kLogLowestHz;
    w_.highBandLimit = highCeiling();
  }
  applyAutomatic();
}

void ParameterDialog::scroll(int bar, ScrollAction action, int position) {
  if (!has(bar) || !control(bar).enabled) return;
  switch (bar) {
    case kLowBandBar:
    case kHighBandBar:
      if (template_ == T::AnalyzeManual) {
        scrollAnalyzeManualBand(bar, action, position);
      } else if (bar == kLowBandBar) {
        scrollLowBand(action, position);
      } else {
        scrollHighBand(action, position);
      }
      // Only automatic linear dialogs recompute the resolution after a band change.
      if (!manual() && linear()) applyAutomatic();
      break;
    case kLevelMaxBar:
    case kLevelMinBar:
      scrollLevel(bar, action, position);
      break;
    case kResolutionBar: {
      // Tenths run from 10 to 100, that is 1.0 to 10.0 times the bin width; arrows step 1 and
      // pages step 10.
      const int tenths =
          action == ScrollAction::Drag ? position : w_.resolutionTenths + step(action, 1, 10);
      w_.resolutionTenths = std::clamp(tenths, 10, 100);
      w_.freqResolution =
          float(w_.sampleRate) / float(w_.fftSize) * float(w_.resolutionTenths) / 10;
      break;
    }
    case kWidthBar: {
      // The bar is in tenths of a second. Dragging and paging snap to whole seconds with 1 s as
      // the least, and arrows step 0.1 s down to 0.1 s. From 10 s, page higher gives 11 s and line
      // lower gives 9.9 s.
      int tenths = std::clamp(roundToInt(w_.displayWidth * 10), kWidthBarLowest, kWidthBarHighest);
      if (action == ScrollAction::Drag) {
        tenths = std::clamp(roundDown(position, 10), 10, kWidthBarHighest);
      } else if (isPage(action)) {
        tenths = std::clamp(roundDown(tenths + step(action, 1, 10), 10), 10, kWidthBarHighest);
      } else {
        tenths = std::clamp(tenths + step(action, 1, 10), kWidthBarLowest, kWidthBarHighest);
      }
      w_.displayWidth = float(tenths) / 10;
      applyAutomatic();
      break;
    }
    case kTriggerBar: {
      // Arrows step 1 dB and pages step 10 dB, snapping to tens; a drag replaces the result with
      // the position snapped to tens. The result stays within 30 to 120.
      int level = w_.triggerLevel + step(action, 1, 10);
      if (isPage(action)) level = roundDown(level, 10);
      if (action == ScrollAction::Drag) level = roundDown(position, 10);
      w_.triggerLevel = std::clamp(level, kLowestTrigger, kHighestTrigger);
      break;
    }
    case kMultiplierBar: {
      const int value =
          action == ScrollAction::Drag ? position : w_.freqScaleMultiplier + step(action, 1, 1);
      w_.freqScaleMultiplier = std::clamp(value, 1, kMostMultiplier);
      w_.timeExpansionFactor = timeFactor();
      applyAutomatic();
      break;
    }
    default:
      break;
  }
  refresh();
}

void ParameterDialog::scrollLowBand(ScrollAction action, int position) {
  int& low = w_.lowBandLimit;
  int& high = w_.highBandLimit;
  const int highest = linear() ? highCeiling() - kBandGapHz : kLogHighestLowHz;
  // Lowering steps 10 or 100 Hz but never goes below 20 Hz, even on a linear scale; the high limit
  // follows if it falls below.
  if (toLower(action)) {
    low = std::max(low + step(action, 10, 100), kLogLowestHz);
    if (high < low) high = low;
    return;
  }
  if (action == ScrollAction::Drag) {
    low = roundDown(position, 10);
    if (!linear()) low = std::clamp(low, kLogLowestHz, kLogHighestLowHz);
  } else {
    low += step(action, 10, 100);
    if (isPage(action)) low = roundDown(low, 100);
  }
  // Raising or dragging caps the low limit at highCeiling() - 500 (linear) or 1000 (log). A linear
  // band keeps a 500 Hz gap by pushing the high limit up: with low 5600 and high 6000, a line
  // higher gives low 5610 and high 6110.
  low = std::min(low, highest);
  if (linear() && high - kBandGapHz < low) high = low + kBandGapHz;
}

void ParameterDialog::scrollHighBand(ScrollAction action, int position) {
  int& low = w_.lowBandLimit;
  int& high = w_.highBandLimit;
  // Lowering or dragging keeps the high limit between 500 Hz and highCeiling() and pushes the low
  // limit down to keep the 500 Hz gap.
  if (toLower(action) || action == ScrollAction::Drag) {
    if (action == ScrollAction::Drag) {
      high = roundDown(position, 10);
    } else {
      high += step(action, 10, 100);
      if (isPage(action)) high = roundDown(high, 100);
    }
    high = std::clamp(high, kBandGapHz, highCeiling());
    if (high < low + kBandGapHz) low = std::max(0, high - kBandGapHz);
    return;
  }
  // Raising keeps no gap; the low limit only follows if it ends up above the high limit.
  high += step(action, 10, 100);
  if (isPage(action)) high = roundDown(high, 100);
  high = std::min(high, highCeiling());
  if (high < low) low = high;
}

void ParameterDialog::scrollAnalyzeManualBand(int bar, ScrollAction action, int position) {
  int& low = w_.lowBandLimit;
  int& high = w_.highBandLimit;
  // Manual Analyze keeps no gap. On a log scale only the low bar moves, within 10 to 1000 Hz, and
  // the high limit stays at nyquist(); page lower rounds to hundreds only above 100 Hz.
  if (!linear()) {
    if (bar != kLowBandBar) return;
    low = action == ScrollAction::Drag ? roundDown(position, 10) : low + step(action, 10, 100);
    if (action == ScrollAction::PageLower && low > 100) low = roundDown(low, 100);
    low = std::clamp(low, kAnalyzeManualLogLowestHz, kLogHighestLowHz);
    high = nyquist();
    return;
  }
  int& moved = bar == kLowBandBar ? low : high;
  if (action == ScrollAction::Drag) {
    moved = roundDown(position, 10);
  } else {
    moved += step(action, 10, 100);
    // On a linear scale paging rounds to hundreds, except page lower on the low bar. Either limit
    // stays within 0 to nyquist(), and the other limit follows so that low <= high.
    const bool roundPage = isPage(action) && (bar == kHighBandBar || !toLower(action));
    if (roundPage) moved = roundDown(moved, 100);
  }
  moved = std::clamp(moved, 0, nyquist());
  if (bar == kLowBandBar && high < low) high = low;
  if (bar == kHighBandBar && low > high) low = high;
}

void ParameterDialog::scrollLevel(int bar, ScrollAction action, int position) {
  const bool isMax = bar == kLevelMaxBar;
  int& level = isMax ? levelMax_ : levelMin_;
  // Max runs from -30 to 120 and min from -60 to 90; the bars show the level + 60, that is 0 to
  // 180. Arrows and pages both step 10.
  const int lowest = isMax ? -30 : -60;
  const int highest = isMax ? 120 : 90;
  if (action == ScrollAction::Drag) {
    // Clamped, then rounded toward zero to tens, so a drag to position 25 gives -35 and then -30.
    level = roundDown(std::clamp(position - kLevelOffset, lowest, highest), 10);
  } else {
    level = std::clamp(level + step(action, 10, 10), lowest, highest);
  }
  const bool pushesMin = isMax && (toLower(action) || action == ScrollAction::Drag);
  const bool pushesMax = !isMax && !toLower(action);
  // Lowering or dragging max pushes min down to keep 30 dB between them, and raising or dragging
  // min pushes max up. With max 50 and min 30, lowering max gives 40 and min becomes 10.
  if (pushesMin && levelMax_ - levelMin_ < 30) levelMin_ = levelMax_ - 30;
  if (pushesMax && levelMax_ - levelMin_ < 30) levelMax_ = levelMin_ + 30;
}

void ParameterDialog::finishEdit(int edit, std::string_view text) {
  if (!has(edit) || !isTypedEdit(template_, edit) || !control(edit).enabled) return;
  // Text that does not parse leaves the value unchanged; the refresh below puts the shown text
  // back.
  if (const auto number = parseTypedNumber(text)) {
    const double value = *number;
    switch (edit) {
      case kBeginEdit:
      case kEndEdit: {
        // The typed seconds are shown time: with time expansion by 10, typing 1.5 gives 15000 ms
        // of file, clamped to the file's length.
        const double ms = std::clamp(value * timeFactor() * 1000, 0.0, context_.fileDurationMs);
        (edit == kBeginEdit ? beginMs_ : endMs_) = ms;
        break;
      }
      case kWidthEdit: {
        const double seconds = w_.displayWidthUnit == ids::kWidthMin ? value * 60 : value;
        // Minutes are converted to seconds; a width of zero or less becomes 10 s, and a width
        // above 3600 s is capped.
        w_.displayWidth = seconds <= 0 ? kDefaultWidthSeconds
                                       : float(std::min<double>(seconds, kLongestWidthSeconds));
        break;
      }
      case kAveragingEdit: {
        const double ms = w_.averagingMode == ids::kAveragingSec ? value * 1000 : value;
        // Seconds or milliseconds are converted to ms, clamped to 0 through 600000, truncated, and
        // stored in the current display family's field.
        familyAveragingTime() = truncToInt(std::clamp<double>(ms, 0, kLongestAveragingMs));
        break;
      }
      case kCursorOffsetEdit:
        w_.cursorFreqOffset = truncToInt(std::clamp<double>(value, -nyquist(), nyquist()));
        break;
      default:
        break;
    }
  }
  refresh();
}

void ParameterDialog::reset() {
  const bool scanFileManual = template_ == T::ScanFileManual;
  if (scanInput()) {
    w_.sampleRateChoice = ids::kRate48k;
    w_.sampleRate = 48000;
    w_.sampleBits = ids::kBits16;
    w_.channelCount = ids::kMono;
    if (template_ == T::ScanInputManual) w_.channelSelect = ids::kLeft;
    recordMode_ = ids::kRecordOff;
  } else if (stereo() && !channelsLocked_) {
    w_.channelSelect = ids::kDual;
  }
  w_.palette = ids::kPaletteCb;
  w_.displayMode = ids::kScroll2;
  w_.freqScale = ids::kLinear;
  w_.plotType = ids::kSignal;
  w_.lowBandLimit = 0;
  // The least of 6000, nyquist() and highCeiling(), rounded down to thousands: a least of 5512
  // gives 5000.
  w_.highBandLimit = roundDown(std::min({6000, nyquist(), highCeiling()}), 1000);
  w_.displayWidth = kDefaultWidthSeconds;
  w_.displayWidthUnit = ids::kWidthSec;
  w_.averagingMode = ids::kAveragingOff;
  // The default scroll levels are computed on a copy. Scan File Manual takes them as its working
  // pair but keeps its stored level and averaging fields.
  AnalysisSettings defaults = w_;
  applyDefaultScrollLevels(defaults);
  levelMax_ = defaults.levelMax;
  levelMin_ = defaults.levelMin;
  if (!scanFileManual) {
    w_.levelMax = defaults.levelMax;
    w_.levelMin = defaults.levelMin;
    w_.scopeLevelMin = -60;
    w_.scopeLevelMax = 120;
    w_.averagingTime = 0;
    w_.scopeAveragingTime = 200;
  }
  w_.cursorFreqOffset = 0;
  // Only these templates restore the opening segment.
  if (template_ == T::ScanFileAutomatic || template_ == T::AnalyzeAutomatic ||
      template_ == T::AnalyzeUltrasound) {
    beginMs_ = context_.segmentBeginMs;
    endMs_ = context_.segmentEndMs;
  }
  if (template_ == T::AnalyzeUltrasound) {
    w_.ultrasoundConversion = ids::kConversionOff;
    w_.freqScaleMultiplier = 1;
    w_.timeExpansionFactor = 1;
  }
  // The resolution is recomputed after the band and width reset, then the plot type is checked,
  // then refresh runs.
  applyAutomatic();
  enforcePlotType();
  refresh();
}

DialogResult ParameterDialog::accept() const {
  DialogResult result;
  AnalysisSettings& s = result.settings;
  s = w_;
  if (s.displayWidth <= 0) s.displayWidth = kDefaultWidthSeconds;
  // The column time follows the final width and channel choice.
  s.msPerColumn = msPerColumn(s);
  if (scanInput()) s.recordMode = recordMode_;
  if (manual()) {
    (scope() ? s.scopeLevelMax : s.levelMax) = levelMax_;
    (scope() ? s.scopeLevelMin : s.levelMin) = levelMin_;
    // Manual templates apply the current family's averaging unless averaging is off.
    s.averagingTimeInForce = s.averagingMode == ids::kAveragingOff ? 0 : familyAveragingTime();
  } else {
    // Automatic templates recompute the resolution from the final settings instead of taking the
    // shown automaticHz_.
    const ResolutionChoice choice = tolk::automaticResolution(automaticHz(s), s.sampleRate);
    s.freqResolution = choice.freqResolutionHz;
    s.fftSize = choice.fftSize;
    s.resolutionTenths = choice.resolutionTenths;
    // Automatic Analyze uses no averaging, while automatic scan templates always use the family's
    // averaging time.
    if (isAnalyze(template_)) {
      s.averagingTimeInForce = 0;
      s.averagingMode = ids::kAveragingOff;
    } else {
      s.averagingTimeInForce = familyAveragingTime();
    }
    if (template_ == T::AnalyzeAutomatic) {
      s.freqScaleMultiplier = 1;
      s.timeExpansionFactor = 1;
    }
  }
  if (!scanInput()) {
    // Never a segment of zero length: a begin at or after the end falls back
    // to the segment the dialog opened with, and that to the whole file.
    const double duration = context_.fileDurationMs;
    double begin = std::clamp(beginMs_, 0.0, duration);
    double end = std::clamp(endMs_, 0.0, duration);
    // For example, begin 5000 and end 3000 fall back to the opening segment.
    if (end <= begin) {
      begin = std::clamp(context_.segmentBeginMs, 0.0, duration);
      end = std::clamp(context_.segmentEndMs, 0.0, duration);
      if (end <= begin) {
        begin = 0;
        end = duration;
      }
    }
    result.beginMs = begin;
    result.endMs = end;
  }
  return result;
}

void ParameterDialog::enforcePlotType() {
  if (!has(ids::kSignalDelta)) return;
  // The delta plot needs stereo, Scope 1 and Dual; otherwise the plot type is forced to Signal.
  // Templates without the delta radio are left alone.
  const bool delta = stereo() && w_.displayMode == ids::kScope1 && w_.channelSelect == ids::kDual;
  if (!delta) w_.plotType = ids::kSignal;
}

std::string ParameterDialog::levelText(int level) const {
  // Uncalibrated levels are shown 90 lower, so 100 shows as "10".
  return std::to_string(w_.splCalibrated() ? level : level - kUncalibratedLevelShift);
}

void ParameterDialog::refresh() {
  const int m = multiplier();
  const bool scopeMode = scope();
  // Every state is rebuilt from its defaults, so nothing from the previous refresh remains.
  for (const int id : ids_) states_[id] = ControlState{};
  for (int id = kFft512; id <= kFft16384; ++id) {
    if (has(id)) states_[id].checked = w_.fftSize == fftSizeOfRadio(id);
  }
  // A disabled radio also shows as unchecked.
  auto radio = [&](int id, int field, bool enabled = true) {
    if (!has(id)) return;
    states_[id].checked = enabled && field == id;
    states_[id].enabled = enabled;
  };
  for (const int id : {ids::kRate22k, ids::kRate44k, ids::kRate48k, ids::kRate96k}) {
    radio(id, w_.sampleRateChoice);
  }
  for (const int id : {ids::kMono, ids::kStereo}) radio(id, w_.channelCount);
  for (const int id : {ids::kBits16, ids::kBits24}) radio(id, w_.sampleBits);
  for (const int id : {ids::kDual, ids::kLeft, ids::kRight}) {
    radio(id, w_.channelSelect, stereo() && !channelsLocked_);
    // Locked channels show Dual checked even though every channel radio is disabled.
    if (has(id) && channelsLocked_) states_[id].checked = id == ids::kDual;
  }
  for (const int id : {ids::kScroll1, ids::kScroll2, ids::kScope1, ids::kScope2}) {
    radio(id, w_.displayMode);
  }
  radio(ids::kSignal, w_.plotType);
  radio(ids::kSignalDelta, w_.plotType,
        stereo() && w_.displayMode == ids::kScope1 && w_.channelSelect == ids::kDual);
  for (const int id : {ids::kAveragingOff, ids::kAveragingMsec, ids::kAveragingSec}) {
    radio(id, w_.averagingMode);
  }
  for (const int id : {ids::kPaletteCb, ids::kPaletteBw, ids::kPaletteUser}) radio(id, w_.palette);
  radio(ids::kLinear, w_.freqScale);
  radio(ids::kLog, w_.freqScale);
  radio(ids::kOctave3, w_.freqScale, scopeMode);
  for (const int id : {ids::kWidthSec, ids::kWidthMin}) radio(id, w_.displayWidthUnit, !scopeMode);
  for (const int id : {ids::kRecordOff, ids::kRecordOn, ids::kRecordTrigger})
    radio(id, recordMode_);
  for (const int id : {ids::kConversionOff, ids::kConversionFreqDiv, ids::kConversionTimeExp}) {
    radio(id, w_.ultrasoundConversion);
  }

  auto bar = [&](int id, int minimum, int maximum, int value, bool enabled = true) {
    if (!has(id)) return;
    ControlState& s = states_[id];
    s.minimum = minimum;
    s.maximum = maximum;
    s.value = std::clamp(value, minimum, maximum);
    s.enabled = enabled;
  };
  auto edit = [&](int id, std::string text, bool enabled = true) {
    if (!has(id)) return;
    states_[id].text = enabled ? std::move(text) : std::string();
    states_[id].enabled = enabled;
  };

  const double factor = timeFactor();
  // Begin and end are shown in seconds of shown time: file ms / 1000 / time factor, with three
  // decimals.
  edit(kBeginEdit, fixedDecimals(beginMs_ / 1000 / factor, 3));
  edit(kEndEdit, fixedDecimals(endMs_ / 1000 / factor, 3));

  const bool averaging = w_.averagingMode != ids::kAveragingOff;
  const double averagingMs = familyAveragingTime();
  edit(kAveragingEdit,
       w_.averagingMode == ids::kAveragingSec ? fixedDecimals(averagingMs / 1000, 3)
                                              : fixedDecimals(averagingMs, 0),
       averaging);

  bar(kLevelMaxBar, 0, 180, levelMax_ + kLevelOffset);
  bar(kLevelMinBar, 0, 180, levelMin_ + kLevelOffset);
  edit(kLevelMaxEdit, levelText(levelMax_));
  edit(kLevelMinEdit, levelText(levelMin_));

  bar(kResolutionBar, 10, 100, w_.resolutionTenths);
  edit(kResolutionEdit, fixedDecimals(w_.freqResolution, 1));
  // The automatic resolution and the band limits are shown multiplied by the frequency multiplier.
  edit(kAutoResolutionEdit, fixedDecimals(double(automaticHz_) * m, 1));

  const int lowBottom = linear()                        ? 0
                        : template_ == T::AnalyzeManual ? kAnalyzeManualLogLowestHz
                                                        : kLogLowestHz;
  const int lowTop = linear() ? highCeiling() : kLogHighestLowHz;
  bar(kLowBandBar, lowBottom, lowTop, w_.lowBandLimit);
  // The high bar is disabled on log scales, where the high limit is fixed.
  bar(kHighBandBar, 0, highCeiling(), w_.highBandLimit, linear());
  // Widening to 64 bits before multiplying keeps the product from overflowing int.
  edit(kLowBandEdit, std::to_string(std::int64_t(w_.lowBandLimit) * m));
  edit(kHighBandEdit, std::to_string(std::int64_t(w_.highBandLimit) * m));

  // Manual templates show the width in the chosen unit; automatic ones show a bar in tenths and
  // the width divided by the time factor. Both are disabled for scope displays.
  if (manual()) {
    const bool minutes = w_.displayWidthUnit == ids::kWidthMin;
    edit(kWidthEdit, fixedDecimals(minutes ? w_.displayWidth / 60.0 : w_.displayWidth, 3),
         !scopeMode);
  } else {
    bar(kWidthBar, kWidthBarLowest, kWidthBarHighest, roundToInt(w_.displayWidth * 10), !scopeMode);
    edit(kWidthEdit, fixedDecimals(w_.displayWidth / factor, 3), !scopeMode);
  }
  edit(kCursorOffsetEdit, std::to_string(w_.cursorFreqOffset));

  const bool trigger = recordMode_ == ids::kRecordTrigger;
  // The trigger controls are enabled only in Trigger record mode.
  bar(kTriggerBar, kLowestTrigger, kHighestTrigger, w_.triggerLevel, trigger);
  edit(kTriggerEdit, levelText(w_.triggerLevel), trigger);

  // The multiplier bar is disabled while conversion is off, but its box always shows the value.
  bar(kMultiplierBar, 1, kMostMultiplier, w_.freqScaleMultiplier,
      w_.ultrasoundConversion != ids::kConversionOff);
  edit(kMultiplierEdit, std::to_string(w_.freqScaleMultiplier));
}

}  // namespace tolk
