/*
 * Builds the seven parameter dialogs and a factory that picks one from a template. Each
 * constructor only hands ParameterDialogWindow its template and the group captions, listed column
 * by column. The base class and its ParameterDialog model supply the controls, the behaviour and
 * the result, so the seven classes differ only in these lists. The base constructor expects every
 * group of the template exactly once. Adding, removing or renaming a group in a template therefore
 * means editing the matching list here. Each list's order is both its layout order and its tab
 * order.
 */
#include "analyzer/dialogs/parameter_dialogs.h"

namespace tolk {

// Four columns of 4, 4, 4 and 2 captions, 14 groups in all. The input settings (rate, type,
// resolution, channels) come first and recording and trigger come last.
ScanInputAutomaticDialog::ScanInputAutomaticDialog(const AnalysisSettings& settings,
                                                   const DialogContext& context, QWidget* parent)
    : ParameterDialogWindow(DialogTemplate::ScanInputAutomatic, settings, context,
                            {{"Rate (Hz)", "Type", "Resolution", "Channels"},
                             {"Display", "Plot Type", "Palette", "Freq Scale"},
                             {"Frequency Resolution (Hz)", "High Band Limit (Hz)",
                              "Low Band Limit (Hz)", "Display Width (sec)"},
                             {"Recording Enable", "Trigger Level (dB)"}},
                            parent) {}

// The manual input dialog has 5 + 5 + 4 + 4 = 18 groups. Recording Enable joins the first column,
// and Averaging and the FFT and level groups replace the automatic resolution.
ScanInputManualDialog::ScanInputManualDialog(const AnalysisSettings& settings,
                                             const DialogContext& context, QWidget* parent)
    : ParameterDialogWindow(DialogTemplate::ScanInputManual, settings, context,
                            {{"Rate (Hz)", "Type", "Resolution", "Channels", "Recording Enable"},
                             {"Display", "Plot Type", "Palette", "Freq Scale", "Averaging"},
                             {"FFT Size (Points)", "Freq Resolution (Hz)", "Spectrum Level (dB/Hz)",
                              "Trigger Level (dB)"},
                             {"High Band Limit (Hz)", "Low Band Limit (Hz)", "Scroll Display Width",
                              "Cursor Frequency Offset (Hz)"}},
                            parent) {}

// The file dialogs have no rate, type or resolution groups and open with the Begin - End range: 4
// + 3 + 3 = 10 groups.
ScanFileAutomaticDialog::ScanFileAutomaticDialog(const AnalysisSettings& settings,
                                                 const DialogContext& context, QWidget* parent)
    : ParameterDialogWindow(
          DialogTemplate::ScanFileAutomatic, settings, context,
          {{"Begin - End  (sec)", "Channels", "Display", "Plot Type"},
           {"Palette", "Freq Scale", "Frequency Resolution (Hz)"},
           {"High Band Limit (Hz)", "Low Band Limit (Hz)", "Display Width (sec)"}},
          parent) {}

// The manual file dialog has 4 + 4 + 3 + 3 = 14 groups and adds Averaging, the cursor offset, FFT
// Size and Spectrum Level to the automatic file layout.
ScanFileManualDialog::ScanFileManualDialog(const AnalysisSettings& settings,
                                           const DialogContext& context, QWidget* parent)
    : ParameterDialogWindow(
          DialogTemplate::ScanFileManual, settings, context,
          {{"Begin - End  (sec)", "Channels", "Display", "Plot Type"},
           {"Palette", "Freq Scale", "Averaging", "Cursor Frequency Offset (Hz)"},
           {"FFT Size (Points)", "Freq Resolution (Hz)", "Spectrum Level (dB/Hz)"},
           {"High Band Limit (Hz)", "Low Band Limit (Hz)", "Scroll Display Width"}},
          parent) {}

// Same as the automatic file dialog minus Plot Type, giving 3 + 3 + 3 = 9 groups.
AnalyzeAutomaticDialog::AnalyzeAutomaticDialog(const AnalysisSettings& settings,
                                               const DialogContext& context, QWidget* parent)
    : ParameterDialogWindow(
          DialogTemplate::AnalyzeAutomatic, settings, context,
          {{"Begin - End  (sec)", "Channels", "Display"},
           {"Palette", "Freq Scale", "Frequency Resolution (Hz)"},
           {"High Band Limit (Hz)", "Low Band Limit (Hz)", "Display Width (sec)"}},
          parent) {}

// The columns are uneven, 5 + 3 + 2 + 3 = 13 groups. The tests rely on this dialog for tab order
// and typed text, so reordering captions here changes what they expect.
AnalyzeManualDialog::AnalyzeManualDialog(const AnalysisSettings& settings,
                                         const DialogContext& context, QWidget* parent)
    : ParameterDialogWindow(
          DialogTemplate::AnalyzeManual, settings, context,
          {{"Begin - End  (sec)", "Channels", "Display", "Palette", "Freq Scale"},
           {"Averaging", "Cursor Frequency Offset (Hz)", "Spectrum Level (dB/Hz)"},
           {"FFT Size (Points)", "Freq Resolution (Hz)"},
           {"High Band Limit (Hz)", "Low Band Limit (Hz)", "Scroll Display Width"}},
          parent) {}

// The ultrasound dialog lays out Freq Conversion and Freq Scale Multiplier in the second column
// where the others have Freq Scale, 10 groups in all.
AnalyzeUltrasoundDialog::AnalyzeUltrasoundDialog(const AnalysisSettings& settings,
                                                 const DialogContext& context, QWidget* parent)
    : ParameterDialogWindow(
          DialogTemplate::AnalyzeUltrasound, settings, context,
          {{"Begin - End  (sec)", "Channels", "Display", "Palette"},
           {"Freq Conversion", "Freq Scale Multiplier", "Frequency Resolution (Hz)"},
           {"High Band Limit (Hz)", "Low Band Limit (Hz)", "Display Width (sec)"}},
          parent) {}

std::unique_ptr<ParameterDialogWindow> makeParameterDialog(DialogTemplate dialog,
                                                           const AnalysisSettings& settings,
                                                           const DialogContext& context,
                                                           QWidget* parent) {
  // One case per dialog class. A new template needs a new class, its constructor above and a case
  // here.
  switch (dialog) {
    case DialogTemplate::ScanInputAutomatic:
      return std::make_unique<ScanInputAutomaticDialog>(settings, context, parent);
    case DialogTemplate::ScanInputManual:
      return std::make_unique<ScanInputManualDialog>(settings, context, parent);
    case DialogTemplate::ScanFileAutomatic:
      return std::make_unique<ScanFileAutomaticDialog>(settings, context, parent);
    case DialogTemplate::ScanFileManual:
      return std::make_unique<ScanFileManualDialog>(settings, context, parent);
    case DialogTemplate::AnalyzeAutomatic:
      return std::make_unique<AnalyzeAutomaticDialog>(settings, context, parent);
    case DialogTemplate::AnalyzeManual:
      return std::make_unique<AnalyzeManualDialog>(settings, context, parent);
    case DialogTemplate::AnalyzeUltrasound:
      return std::make_unique<AnalyzeUltrasoundDialog>(settings, context, parent);
  }
  // This is reached only for a value that matches none of the seven cases, such as an integer cast
  // to DialogTemplate, and the caller then gets an empty pointer.
  return nullptr;
}

}  // namespace tolk
