/*
 * Answers the editor's dialogs on a stream: each message becomes one prefixed line whatever its
 * icon, and each file chooser returns no file.
 */
#include "editor/app/stream_ui_services.h"

namespace fseq {

void StreamUiServices::message(const QString& caption, const QString& text, MessageIcon) {
  out_ << "fseq-editor: " << caption.toStdString() << ": " << text.toStdString() << "\n";
}

std::optional<QString> StreamUiServices::openFileName(const QString&) {
  return std::nullopt;
}

std::optional<QString> StreamUiServices::saveFileName(const QString&) {
  return std::nullopt;
}

}  // namespace fseq
