#include "analyzer/settings/analysis_settings.h"

namespace tolk {

int sampleRateForChoice(int choice) {
  switch (choice) {
    case ids::kRate22k:
      return 22050;
    case ids::kRate44k:
      return 44100;
    case ids::kRate96k:
      return 96000;
    default:
      return 48000;
  }
}

int choiceForSampleRate(int sampleRateHz) {
  switch (sampleRateHz) {
    case 22050:
      return ids::kRate22k;
    case 44100:
      return ids::kRate44k;
    case 96000:
      return ids::kRate96k;
    default:
      return ids::kRate48k;
  }
}

void applyDefaultScrollLevels(AnalysisSettings& settings) {
  settings.levelMin = settings.splCalibrated() ? 30 : 0;
  settings.levelMax = settings.splCalibrated() ? 120 : 90;
}

AnalysisSettings defaultSettings() {
  // The member initialisers are the built-in values; a start without a
  // settings file leaves the FFT size and resolution to the first dialog.
  AnalysisSettings settings;
  settings.sampleRate = sampleRateForChoice(settings.sampleRateChoice);
  return settings;
}

}  // namespace tolk
