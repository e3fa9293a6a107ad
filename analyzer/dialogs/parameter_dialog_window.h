#pragma once

#include <QDialog>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "analyzer/parameters/parameter_dialog.h"

class QWidget;

namespace tolk {

// The window of an analysis parameter dialog, thin over the ParameterDialog
// model: each control carries its identifier as objectName ("id1165"), every
// user action goes to the model and every control then shows the model's
// state. OK (also Enter) takes the model's result; Cancel, Esc and the close
// box leave nothing behind.
class ParameterDialogWindow : public QDialog {
 public:
  // The result of OK; empty after Cancel or while the dialog is open.
  const std::optional<DialogResult>& result() const { return result_; }
  const ParameterDialog& model() const { return model_; }

  // The control with this identifier (nullptr when the template has none).
  QWidget* controlWidget(int id) const;

 protected:
  // `columns` lists, column by column, the captions of the template's groups
  // in the order they are laid out and tabbed through; every group of the
  // template appears exactly once.
  ParameterDialogWindow(DialogTemplate dialog, const AnalysisSettings& settings,
                        const DialogContext& context,
                        const std::vector<std::vector<std::string>>& columns, QWidget* parent);

  void showEvent(QShowEvent* event) override;

 private:
  QWidget* makeGroup(const ControlGroup& group);
  QWidget* makeControl(int id);
  void onOk();
  void onReset();
  void showModel();

  ParameterDialog model_;
  std::map<int, QWidget*> widgets_;
  std::optional<DialogResult> result_;
};

}  // namespace tolk
