/*
 * Holds the fixed captions and texts of the main window's message boxes, as compile-time C
 * strings.
 */
#pragma once

// The texts and captions of the main window's message boxes.

namespace tolk::shell_messages {

inline constexpr const char* kCaption = "Veltrix";
inline constexpr const char* kRunningCaption = "Veltrix 16";
inline constexpr const char* kHelpCaption = "ZARO";

// The blanks that start the second line centre it under the first in the box.
inline constexpr const char* kFreezeWarning =
    "This action will freeze processing parameters at current settings\n"
    "             and bypass the control panel for entry of settings.";
// The escaped quotes show On in quotation marks, and the blanks before the question indent it.
inline constexpr const char* kGainLockQuestion =
    "Preferences - SPL Cal Gain Lock is \"On\".\n  Do you wish to unlock gain control?";
inline constexpr const char* kHelpViewerMissing = "A PDF viewer must be installed to read Help.";
inline constexpr const char* kQuickStartViewerMissing =
    "A PDF viewer must be installed to read Quick Start.";
inline constexpr const char* kAboutText =
    "Veltrix\nSound spectrum analyzer (Tolk)\nVersion 16.0\n\n"
    "Help Topics in the Help menu describes every function.";
inline constexpr const char* kNotAvailable =
    "This function is not available in this version of Veltrix yet.";
inline constexpr const char* kCannotOpenFile = "Cannot Open File";
inline constexpr const char* kFileError = "File Error";
inline constexpr const char* kOpenWaveFileCaption = "Open Wave File";
// Holds a %1 placeholder followed by a literal percent sign, so a number put in place of %1 reads
// as a percentage.
inline constexpr const char* kAnalysisProgress = "Veltrix - Analyzing %1 %";
inline constexpr const char* kScanInputCaption = "Scan Input";
inline constexpr const char* kRecordWaveFileCaption = "Record Wave File";
// Like the freeze warning, the leading blanks centre each of the two lines.
inline constexpr const char* kNoCaptureRing =
    "       Signal capture for analysis and playback\n"
    "  is limited to time span of less than 60 seconds";

}  // namespace tolk::shell_messages
