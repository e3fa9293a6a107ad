/*
 * Answers each UiServices request without a person present. Each call writes one line to the
 * stream it was built with, naming the caption, the dialog title or the file. It then returns the
 * answer that declines: Cancel or No for message boxes, no file name for choosers, and false for
 * dialogs and documents.
 */
#include "analyzer/app/stream_ui_services.h"

#include <QDialog>

namespace tolk {

MessageAnswer StreamUiServices::message(const QString& caption, const QString& text, MessageIcon,
                                        MessageButtons buttons) {
  out_ << caption.toStdString() << ": " << text.toStdString() << "\n";
  // OkCancel gives Cancel, YesNo gives No, and Ok, or any value outside these, falls through to
  // Ok.
  switch (buttons) {
    case MessageButtons::OkCancel:
      return MessageAnswer::Cancel;
    case MessageButtons::YesNo:
      return MessageAnswer::No;
    case MessageButtons::Ok:
      break;
  }
  return MessageAnswer::Ok;
}

std::optional<QString> StreamUiServices::openFileName(const QString& caption, const QString&) {
  out_ << caption.toStdString() << ": cancelled, no one to choose a file\n";
  return std::nullopt;
}

std::optional<QString> StreamUiServices::saveFileName(const QString& caption, const QString&) {
  out_ << caption.toStdString() << ": cancelled, no one to choose a file\n";
  return std::nullopt;
}

// The dialog is never shown; false tells the caller it was cancelled.
bool StreamUiServices::runDialog(QDialog& dialog) {
  out_ << dialog.windowTitle().toStdString() << ": cancelled, no one to fill it in\n";
  return false;
}

bool StreamUiServices::openDocument(const QString& file) {
  out_ << file.toStdString() << ": not opened in this run\n";
  return false;
}

}  // namespace tolk
