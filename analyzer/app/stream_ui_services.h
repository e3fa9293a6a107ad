#pragma once

#include <ostream>

#include "analyzer/shell/ui_services.h"

namespace tolk {

// The UiServices of a run without anyone at the screen (--screenshots):
// every box goes to a stream as "caption: text" and takes its cautious
// answer (Cancel, No), choosers and dialogs are cancelled, and no document
// is opened.
class StreamUiServices : public UiServices {
 public:
  explicit StreamUiServices(std::ostream& out) : out_(out) {}

  MessageAnswer message(const QString& caption, const QString& text, MessageIcon icon,
                        MessageButtons buttons) override;
  std::optional<QString> openFileName(const QString& caption, const QString& folder) override;
  std::optional<QString> saveFileName(const QString& caption, const QString& folder) override;
  bool runDialog(QDialog& dialog) override;
  bool openDocument(const QString& file) override;

 private:
  std::ostream& out_;
};

}  // namespace tolk
