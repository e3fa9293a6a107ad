#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "analyzer/settings/setting_ids.h"

namespace tolk {

inline constexpr int kResponseTablePoints = 2048;
inline constexpr int kUserPaletteBytes = 72;  // 18 colour points: red, green, blue, unused

// The analysis and display parameters of Tolk, process-wide: the parameter
// dialogs write them, the engines read them, the settings file keeps the
// fields marked "kept". Radio-button choices hold the number of the chosen
// control (see setting_ids.h).
struct AnalysisSettings {
  // Kept: the choosers' initial folders.
  std::string waveFolder;
  std::string imageFolder;
  std::string dataLogFolder;

  // Kept: the main window rectangle in screen pixels (0 x 0 = none remembered).
  int windowLeft = 0;
  int windowTop = 0;
  int windowWidth = 0;
  int windowHeight = 0;

  // Kept.
  int controlsMode = ids::kAutomaticControls;
  int runMode = 1;
  int sampleRateChoice = ids::kRate48k;
  int sampleBits = ids::kBits16;
  int averagingMode = ids::kAveragingOff;
  int displayWidthUnit = ids::kWidthSec;
  std::int32_t reserved820 = 0;  // carried through the file unchanged
  int palette = ids::kPaletteCb;
  int displayMode = ids::kScroll2;
  int freqScale = ids::kLinear;
  int channelSelect = ids::kDual;
  int channelCount = ids::kMono;
  int plotType = ids::kSignal;
  int recordMode = ids::kRecordOff;
  int gainAttenuationDb = 0;
  int levelMax = 90;
  int levelMin = 0;
  int scopeLevelMax = 90;
  int scopeLevelMin = -30;
  int analysisLowBandLimit = 0;
  int analysisHighBandLimit = 6000;
  int freqScaleMultiplier = 1;
  int ultrasoundConversion = ids::kConversionOff;
  int scanActive = 0;
  int averagingTime = 0;         // ms, Scroll displays
  int scopeAveragingTime = 200;  // ms, Scope displays
  int marker1Freq = 0;
  int marker2Freq = 0;
  int analysisFftSize = 0;
  float analysisFreqResolution = 0;
  float analysisDisplayWidth = 10;
  std::int32_t reserved928 = 0;  // carried through the file unchanged
  int pointerStyle = ids::kTargetBox;
  int cursorFreqOffset = 0;
  int splCalMethod = ids::kSplSoundMeter;
  int splCalOffset = 60;
  int splCalGain = 0;
  int splGainLock = ids::kGainLockOff;
  std::array<float, kResponseTablePoints> monoResponse{};
  std::array<float, kResponseTablePoints> stereoResponse{};
  std::array<std::uint8_t, kUserPaletteBytes> userPalette{};
  std::string splCalDate;  // "month/day/year"; empty when not calibrated
  std::string responseCalDate;

  // In force for the current run, not kept.
  int sampleRate = 48000;
  int fftSize = 0;
  float freqResolution = 0;
  int resolutionTenths = 10;
  float displayWidth = 10;  // seconds
  float msPerColumn = 0;
  int lowBandLimit = 0;
  int highBandLimit = 6000;
  int averagingTimeInForce = 0;  // ms, 0 when averaging is Off
  int triggerLevel = 90;
  int timeExpansionFactor = 1;

  bool splCalibrated() const { return !splCalDate.empty(); }
};

// The sample rate in Hz that a rate radio stands for (48000 for any other number).
int sampleRateForChoice(int choice);

// The rate radio of a sample rate, kRate48k when the rate has none.
int choiceForSampleRate(int sampleRateHz);

// The Scroll level range a start without a settings file, Reset and recovery
// use: 0 ... 90, or 30 ... 120 when a sound pressure level calibration is in force.
void applyDefaultScrollLevels(AnalysisSettings& settings);

// The built-in values with the defaults of a start without a valid settings file.
AnalysisSettings defaultSettings();

}  // namespace tolk
