#pragma once

#include "analyzer/shell/ui_services.h"

namespace tolk {

// The UiServices of the program: Qt's message boxes and file dialogs, and
// the desktop's default viewer for documents.
class QtUiServices : public UiServices {
 public:
  MessageAnswer message(const QString& caption, const QString& text, MessageIcon icon,
                        MessageButtons buttons) override;
  std::optional<QString> openFileName(const QString& caption, const QString& folder) override;
  std::optional<QString> saveFileName(const QString& caption, const QString& folder) override;
  bool runDialog(QDialog& dialog) override;
  bool openDocument(const QString& file) override;
};

}  // namespace tolk
