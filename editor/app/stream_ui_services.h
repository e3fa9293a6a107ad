#pragma once

#include <ostream>

#include "editor/forms/ui_services.h"

namespace fseq {

// The UiServices of a run without anyone at the screen: message boxes become
// lines on a stream, file choosers answer Cancel.
class StreamUiServices : public UiServices {
 public:
  explicit StreamUiServices(std::ostream& out) : out_(out) {}

  void message(const QString& caption, const QString& text, MessageIcon icon) override;
  std::optional<QString> openFileName(const QString& caption) override;
  std::optional<QString> saveFileName(const QString& caption) override;

 private:
  std::ostream& out_;
};

}  // namespace fseq
