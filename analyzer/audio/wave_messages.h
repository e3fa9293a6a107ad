#pragma once

#include "analyzer/base/error.h"

namespace tolk::wave_messages {

// The messages with which the wave file readers refuse a file. The
// calibration dialog shows a missing tone file (CannotOpen) and a tone file
// without a format chunk (NotWave) under its own caption.
inline constexpr const char* kNotPcmWave = "File is not PCM Wave Format";
inline constexpr const char* kUnsupportedFormat = "Unsupported wave file format";
inline constexpr const char* kRateAbove96k =
    "Sampling rate greater than 96 kHz. Use 'Analyze File' instead.";
inline constexpr const char* kCannotReadWave = "Cannot Read Wave File";
inline constexpr const char* kRecordingNotAvailable = "Recording Not Available";
inline constexpr const char* kMayNotBePcmWave = "File may not be PCM Wave Format";

}  // namespace tolk::wave_messages
