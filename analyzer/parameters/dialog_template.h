#pragma once

#include <string>

namespace tolk {

// The seven templates of the analysis parameter dialogs, numbered as their resources.
enum class DialogTemplate {
  ScanInputAutomatic = 167,
  ScanInputManual = 103,
  ScanFileAutomatic = 170,
  ScanFileManual = 173,
  AnalyzeAutomatic = 172,
  AnalyzeManual = 102,
  AnalyzeUltrasound = 171,
};

inline constexpr DialogTemplate kAllTemplates[] = {
    DialogTemplate::ScanInputAutomatic, DialogTemplate::ScanInputManual,
    DialogTemplate::ScanFileAutomatic,  DialogTemplate::ScanFileManual,
    DialogTemplate::AnalyzeAutomatic,   DialogTemplate::AnalyzeManual,
    DialogTemplate::AnalyzeUltrasound};

// The function a dialog is opened for.
enum class AnalysisRun { ScanInput, ScanFile, AnalyzeFile };

// Which template a run opens under a controls mode (40078 ... 40080). Scan
// Input has no ultrasound template: the caller first switches the controls to
// Automatic with kUltrasoundScanInputMessage.
DialogTemplate templateFor(AnalysisRun run, int controlsMode);

inline constexpr const char* kUltrasoundScanInputMessage =
    "Ultrasound Controls only available for 'Analyze File'.\rConverting to Automatic Controls.";

bool isManual(DialogTemplate dialog);
bool isScanInput(DialogTemplate dialog);
bool isScanFile(DialogTemplate dialog);
bool isAnalyze(DialogTemplate dialog);

// The dialog's caption: "Scan Input", "Scan File" or "Analyze".
std::string captionOf(DialogTemplate dialog);

}  // namespace tolk
