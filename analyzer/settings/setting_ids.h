#pragma once

// The numbers stored for the radio-button choices of the analysis settings.
// They are the identifiers of the dialog controls and menu commands that make
// the choice, and the settings file keeps them as they are.

namespace tolk::ids {

// Frequency conversion of the ultrasound controls.
inline constexpr int kConversionOff = 1229;
inline constexpr int kConversionFreqDiv = 1230;
inline constexpr int kConversionTimeExp = 1231;

inline constexpr int kRate22k = 1165;
inline constexpr int kRate44k = 1166;
inline constexpr int kRate48k = 1167;
inline constexpr int kRate96k = 1168;

inline constexpr int kBits16 = 1250;
inline constexpr int kBits24 = 1251;

inline constexpr int kAveragingOff = 1218;
inline constexpr int kAveragingMsec = 1219;
inline constexpr int kAveragingSec = 1220;

inline constexpr int kWidthSec = 1215;
inline constexpr int kWidthMin = 1216;

inline constexpr int kPaletteCb = 1046;
inline constexpr int kPaletteBw = 1047;
inline constexpr int kPaletteUser = 1048;

inline constexpr int kScroll1 = 1197;
inline constexpr int kScroll2 = 1198;
inline constexpr int kScope1 = 1199;
inline constexpr int kScope2 = 1200;

inline constexpr int kLinear = 1076;
inline constexpr int kLog = 1077;
inline constexpr int kOctave3 = 1078;

inline constexpr int kDual = 1089;
inline constexpr int kLeft = 1090;
inline constexpr int kRight = 1091;

inline constexpr int kMono = 1013;
inline constexpr int kStereo = 1014;

inline constexpr int kSignal = 1178;
inline constexpr int kSignalDelta = 1181;

inline constexpr int kRecordOff = 1109;
inline constexpr int kRecordOn = 1110;
inline constexpr int kRecordTrigger = 1124;

inline constexpr int kFft512 = 1082;
inline constexpr int kFft16384 = 1087;

inline constexpr int kAutomaticControls = 40078;
inline constexpr int kManualControls = 40079;
inline constexpr int kUltrasoundControls = 40080;

inline constexpr int kGainLockOn = 40099;
inline constexpr int kGainLockOff = 40100;

inline constexpr int kSplSoundMeter = 1197;
inline constexpr int kSplAcousticSource = 1196;

inline constexpr int kTargetBox = 1;
inline constexpr int kWhiteCross = 2;
inline constexpr int kBlackCross = 3;

}  // namespace tolk::ids
