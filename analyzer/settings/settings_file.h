#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "analyzer/settings/analysis_settings.h"

namespace tolk {

inline constexpr const char* kSettingsFileName = "tolk16.ini";

struct LoadedSettings {
  AnalysisSettings settings;
  bool valid = false;                           // a settings file was read
  std::filesystem::path file;                   // the file read, when valid
  std::vector<std::filesystem::path> setAside;  // files of the wrong size, now *.bad
};

// Reads tolk16.ini from the first of `folders` that holds a valid one, over
// `base`. A file of the wrong size is renamed to tolk16.ini.bad (replacing an
// older one) and the next folder is tried; without a valid file the result
// is the defaults (`valid` false).
LoadedSettings loadSettingsFile(const std::vector<std::filesystem::path>& folders,
                                const AnalysisSettings& base);

struct SaveResult {
  std::filesystem::path file;  // where it was written; empty when nowhere
  std::string error;           // why the last folder failed

  bool ok() const { return !file.empty(); }
};

// Writes the settings image to tolk16.ini in the first of `folders` that
// takes it, through a temporary file renamed over the old one, so a failed
// write leaves the previous file whole. A missing folder is created.
SaveResult saveSettingsFile(const AnalysisSettings& settings,
                            const std::vector<std::filesystem::path>& folders);

// The settings after an allocation or file failure: those of the settings
// file when a valid one is found (with the working FFT size, resolution,
// display width and band from the last file analysis, the gain of the sound
// pressure level calibration when it is locked, and the ultrasound
// conversion only under Ultrasound controls); otherwise the recovery
// defaults, which keep the calibration data of `current`.
AnalysisSettings recoverSettings(const AnalysisSettings& current,
                                 const std::vector<std::filesystem::path>& folders);

}  // namespace tolk
