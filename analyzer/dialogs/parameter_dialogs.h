/*
 * Declares one ParameterDialogWindow subclass per dialog template, plus a factory that maps a
 * template to its class. The base constructor is protected, so code outside the hierarchy builds a
 * window through one of these classes or through makeParameterDialog. Each class adds only a
 * public constructor. The parent defaults to nullptr, which lets a dialog be a top-level window,
 * as the tests create them.
 */
#pragma once

#include <memory>

#include "analyzer/dialogs/parameter_dialog_window.h"

namespace tolk {

// The seven analysis parameter dialogs, one class per template.

class ScanInputAutomaticDialog : public ParameterDialogWindow {  // template 167
 public:
  // Builds the whole window at once. The settings give the values shown on opening, and nothing
  // reaches the caller until OK fills result().
  ScanInputAutomaticDialog(const AnalysisSettings& settings, const DialogContext& context,
                           QWidget* parent = nullptr);
};

class ScanInputManualDialog : public ParameterDialogWindow {  // template 103
 public:
  ScanInputManualDialog(const AnalysisSettings& settings, const DialogContext& context,
                        QWidget* parent = nullptr);
};

class ScanFileAutomaticDialog : public ParameterDialogWindow {  // template 170
 public:
  ScanFileAutomaticDialog(const AnalysisSettings& settings, const DialogContext& context,
                          QWidget* parent = nullptr);
};

class ScanFileManualDialog : public ParameterDialogWindow {  // template 173
 public:
  ScanFileManualDialog(const AnalysisSettings& settings, const DialogContext& context,
                       QWidget* parent = nullptr);
};

class AnalyzeAutomaticDialog : public ParameterDialogWindow {  // template 172
 public:
  AnalyzeAutomaticDialog(const AnalysisSettings& settings, const DialogContext& context,
                         QWidget* parent = nullptr);
};

class AnalyzeManualDialog : public ParameterDialogWindow {  // template 102
 public:
  AnalyzeManualDialog(const AnalysisSettings& settings, const DialogContext& context,
                      QWidget* parent = nullptr);
};

// The only class whose layout includes the Freq Conversion and Freq Scale Multiplier groups.
class AnalyzeUltrasoundDialog : public ParameterDialogWindow {  // template 171
 public:
  AnalyzeUltrasoundDialog(const AnalysisSettings& settings, const DialogContext& context,
                          QWidget* parent = nullptr);
};

// The dialog of a template.
std::unique_ptr<ParameterDialogWindow> makeParameterDialog(DialogTemplate dialog,
                                                           const AnalysisSettings& settings,
                                                           const DialogContext& context,
                                                           QWidget* parent = nullptr);

}  // namespace tolk
