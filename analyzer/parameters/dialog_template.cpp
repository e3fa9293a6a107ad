/*
 * Maps an analysis run and a controls mode to one of the seven dialog templates, and answers which
 * family a template belongs to and what its caption is. Templates fall into scan input, scan file
 * and Analyze, each with a manual and an automatic form, and Analyze also has an ultrasound form.
 */
#include "analyzer/parameters/dialog_template.h"

#include "analyzer/settings/setting_ids.h"

namespace tolk {

DialogTemplate templateFor(AnalysisRun run, int controlsMode) {
  // Every mode other than manual counts as automatic for the scan runs, so the ultrasound mode
  // opens the automatic scan template there.
  const bool manual = controlsMode == ids::kManualControls;
  switch (run) {
    case AnalysisRun::ScanInput:
      return manual ? DialogTemplate::ScanInputManual : DialogTemplate::ScanInputAutomatic;
    case AnalysisRun::ScanFile:
      return manual ? DialogTemplate::ScanFileManual : DialogTemplate::ScanFileAutomatic;
    case AnalysisRun::AnalyzeFile:
      if (manual) return DialogTemplate::AnalyzeManual;
      return controlsMode == ids::kUltrasoundControls ? DialogTemplate::AnalyzeUltrasound
                                                      : DialogTemplate::AnalyzeAutomatic;
  }
  // Reached only for a run value outside the enumerators; it falls back to automatic Analyze.
  return DialogTemplate::AnalyzeAutomatic;
}

bool isManual(DialogTemplate dialog) {
  return dialog == DialogTemplate::ScanInputManual || dialog == DialogTemplate::ScanFileManual ||
         dialog == DialogTemplate::AnalyzeManual;
}

bool isScanInput(DialogTemplate dialog) {
  return dialog == DialogTemplate::ScanInputAutomatic || dialog == DialogTemplate::ScanInputManual;
}

bool isScanFile(DialogTemplate dialog) {
  return dialog == DialogTemplate::ScanFileAutomatic || dialog == DialogTemplate::ScanFileManual;
}

// Analyze is defined by exclusion, so all three Analyze templates, AnalyzeUltrasound included,
// answer true.
bool isAnalyze(DialogTemplate dialog) {
  return !isScanInput(dialog) && !isScanFile(dialog);
}

std::string captionOf(DialogTemplate dialog) {
  if (isScanInput(dialog)) return "Scan Input";
  if (isScanFile(dialog)) return "Scan File";
  return "Analyze";
}

}  // namespace tolk
