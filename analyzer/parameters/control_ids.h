#pragma once

// The identifiers of the controls of the analysis parameter dialogs that are
// not settings choices themselves (those are in setting_ids.h).

namespace tolk::controls {

inline constexpr int kOk = 1025;
inline constexpr int kCancel = 1026;
inline constexpr int kReset = 1027;

inline constexpr int kBeginEdit = 1002;
inline constexpr int kEndEdit = 1004;
inline constexpr int kAveragingEdit = 1127;
inline constexpr int kLevelMaxBar = 1235;
inline constexpr int kLevelMinBar = 1237;
inline constexpr int kLevelMaxEdit = 1005;
inline constexpr int kLevelMinEdit = 1007;
inline constexpr int kResolutionBar = 1066;
inline constexpr int kResolutionEdit = 1029;
inline constexpr int kAutoResolutionEdit = 1128;
inline constexpr int kHighBandBar = 1233;
inline constexpr int kHighBandEdit = 1059;
inline constexpr int kLowBandBar = 1234;
inline constexpr int kLowBandEdit = 1057;
inline constexpr int kWidthEdit = 1123;
inline constexpr int kWidthBar = 1236;
inline constexpr int kCursorOffsetEdit = 1126;
inline constexpr int kTriggerBar = 1054;
inline constexpr int kTriggerEdit = 1055;
inline constexpr int kMultiplierBar = 1060;
inline constexpr int kMultiplierEdit = 1061;

// FFT size radios 1082 ... 1087 stand for 512 ... 16384 points.
inline constexpr int kFft512 = 1082;
inline constexpr int kFft1024 = 1083;
inline constexpr int kFft2048 = 1084;
inline constexpr int kFft4096 = 1085;
inline constexpr int kFft8192 = 1086;
inline constexpr int kFft16384 = 1087;

}  // namespace tolk::controls
