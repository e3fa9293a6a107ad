/*
 * Builds one AnalysisSettings with an explicit value in each field it sets, so that tests
 * comparing settings after they pass through other code can see whether each field was kept. Every
 * enumerated field takes an ids constant. The reserved fields get nonzero numbers, and the two
 * response tables and the user palette are filled by formula so that each entry differs from its
 * neighbours.
 */
#include "analyzer/settings/unusual_settings.h"

namespace tolk::testing {

AnalysisSettings unusualSettings() {
  AnalysisSettings s;
  s.waveFolder = "/home/ann/takes";
  s.imageFolder = "/home/ann/pictures";
  s.dataLogFolder = "/home/ann/logs";
  s.windowLeft = 40;
  s.windowTop = 30;
  s.windowWidth = 1000;
  s.windowHeight = 700;
  s.controlsMode = ids::kManualControls;
  s.runMode = 7;
  s.sampleRateChoice = ids::kRate96k;
  s.sampleBits = ids::kBits24;
  s.averagingMode = ids::kAveragingSec;
  s.displayWidthUnit = ids::kWidthMin;
  // A nonzero pattern in a field the code only carries along, so a reserved field that came back
  // zeroed would not compare equal.
  s.reserved820 = 0x12345678;
  s.palette = ids::kPaletteUser;
  s.displayMode = ids::kScope1;
  s.freqScale = ids::kOctave3;
  s.channelSelect = ids::kRight;
  s.channelCount = ids::kStereo;
  s.plotType = ids::kSignalDelta;
  s.recordMode = ids::kRecordTrigger;
  s.gainAttenuationDb = -12;
  s.levelMax = 110;
  s.levelMin = 20;
  s.scopeLevelMax = 100;
  s.scopeLevelMin = -50;
  s.analysisLowBandLimit = 100;
  s.analysisHighBandLimit = 8000;
  s.freqScaleMultiplier = 10;
  s.ultrasoundConversion = ids::kConversionTimeExp;
  s.scanActive = 1;
  s.averagingTime = 150;
  s.scopeAveragingTime = 300;
  s.marker1Freq = 440;
  s.marker2Freq = 880;
  s.analysisFftSize = 8192;
  s.analysisFreqResolution = 12.5f;
  s.analysisDisplayWidth = 30;
  s.reserved928 = -7;
  s.pointerStyle = ids::kBlackCross;
  s.cursorFreqOffset = -25;
  s.splCalMethod = ids::kSplAcousticSource;
  s.splCalOffset = 94;
  s.splCalGain = 6;
  s.splGainLock = ids::kGainLockOn;
  // Every point gets its own value: point 8 holds 1.0 in the mono table and -0.5 in the stereo
  // table, so swapped or shifted tables would not compare equal.
  for (int i = 0; i < kResponseTablePoints; ++i) {
    s.monoResponse[std::size_t(i)] = float(i) / 8;
    s.stereoResponse[std::size_t(i)] = -float(i) / 16;
  }
  // The bytes run 0, 3, 6, … and are not all zero, so activeColors with kPaletteUser builds its
  // scale from them instead of falling back to CB.
  for (std::size_t i = 0; i < s.userPalette.size(); ++i) s.userPalette[i] = std::uint8_t(i * 3);
  s.splCalDate = "3/14/2026";
  s.responseCalDate = "12/1/2026";
  return s;
}

}  // namespace tolk::testing
