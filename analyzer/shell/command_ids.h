#pragma once

// The numbers of the main window's menu commands and child controls. The
// menu, the keys and the buttons all reach the window through these numbers,
// and the settings file stores some of them (controls mode, gain lock).

namespace tolk::commands {

inline constexpr int kScanInput = 40011;
inline constexpr int kScanFile = 40007;
inline constexpr int kAnalyzeFile = 40020;
inline constexpr int kAnalyzeBatch = 40064;
inline constexpr int kChangeParameters = 40005;
inline constexpr int kRestoreParameters = 40023;
inline constexpr int kColorScale = 40027;
inline constexpr int kLogSpectrum = 40028;
inline constexpr int kLogPoints = 40062;
inline constexpr int kSaveWave = 40030;
inline constexpr int kSaveCurrentWindow = 40071;
inline constexpr int kSaveEntireImage = 40072;
inline constexpr int kPrintWindow = 40050;
inline constexpr int kSplCalibrate = 40086;
inline constexpr int kSplClear = 40087;
inline constexpr int kResponseCalibrate = 40094;
inline constexpr int kResponseClear = 40095;
inline constexpr int kCalibrationStatus = 40096;
inline constexpr int kExit = 40003;
inline constexpr int kAutomaticControls = 40078;
inline constexpr int kManualControls = 40079;
inline constexpr int kUltrasoundControls = 40080;
inline constexpr int kTargetBox = 40046;
inline constexpr int kWhiteCross = 40047;
inline constexpr int kBlackCross = 40048;
inline constexpr int kFreqMarkOn = 40049;
inline constexpr int kFreqMarkOff = 40083;
inline constexpr int kGainLockOn = 40099;
inline constexpr int kGainLockOff = 40100;
inline constexpr int kVariablesAdjust = 40055;
inline constexpr int kVariablesFreeze = 40056;
inline constexpr int kQuickStartRecording = 40106;
inline constexpr int kQuickStartSoundCard = 40105;
inline constexpr int kHelpTopics = 40036;
inline constexpr int kAbout = 40024;

// The child controls below the image.
inline constexpr int kPlayButton = 101;
inline constexpr int kPlayWindowButton = 102;
inline constexpr int kStopButton = 103;
inline constexpr int kGridButton = 104;
inline constexpr int kPeakHoldButton = 106;

}  // namespace tolk::commands
