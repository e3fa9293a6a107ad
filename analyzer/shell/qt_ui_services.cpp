/*
 * Implements UiServices with Qt's own dialogs: message() turns the program's icon and button kinds
 * into a QMessageBox, runs it modally over the active window and turns the pressed button back
 * into a MessageAnswer. Both file choosers give back no value when the user cancels, runDialog
 * reports whether the dialog was accepted, and openDocument hands an existing file to the
 * desktop's default viewer.
 */
#include "analyzer/shell/qt_ui_services.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDialog>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QUrl>

namespace tolk {

namespace {

// Information and any value the switch does not name fall through to the information icon.
QMessageBox::Icon boxIcon(MessageIcon icon) {
  switch (icon) {
    case MessageIcon::Warning:
      return QMessageBox::Warning;
    case MessageIcon::Error:
      return QMessageBox::Critical;
    case MessageIcon::Question:
      return QMessageBox::Question;
    case MessageIcon::Information:
      break;
  }
  return QMessageBox::Information;
}

QMessageBox::StandardButtons boxButtons(MessageButtons buttons) {
  switch (buttons) {
    case MessageButtons::OkCancel:
      return QMessageBox::Ok | QMessageBox::Cancel;
    case MessageButtons::YesNo:
      return QMessageBox::Yes | QMessageBox::No;
    case MessageButtons::Ok:
      break;
  }
  return QMessageBox::Ok;
}

// Any other button, Ok among them, counts as Ok; message() has already turned unanswered question
// boxes into No or Cancel before this runs.
MessageAnswer answerOf(int button) {
  switch (button) {
    case QMessageBox::Cancel:
      return MessageAnswer::Cancel;
    case QMessageBox::Yes:
      return MessageAnswer::Yes;
    case QMessageBox::No:
      return MessageAnswer::No;
    default:
      return MessageAnswer::Ok;
  }
}

// Qt's file dialogs return an empty name when cancelled, so an empty name becomes no value, which
// callers take as a cancelled choice.
std::optional<QString> chosen(const QString& fileName) {
  if (fileName.isEmpty()) return std::nullopt;
  return fileName;
}

}  // namespace

MessageAnswer QtUiServices::message(const QString& caption, const QString& text, MessageIcon icon,
                                    MessageButtons buttons) {
  QMessageBox box(boxIcon(icon), caption, text, boxButtons(buttons), QApplication::activeWindow());
  const int pressed = box.exec();
  // Closing a question box without a choice is its negative answer.
  if (buttons == MessageButtons::YesNo && pressed != QMessageBox::Yes) return MessageAnswer::No;
  if (buttons == MessageButtons::OkCancel && pressed != QMessageBox::Ok) {
    return MessageAnswer::Cancel;
  }
  return answerOf(pressed);
}

std::optional<QString> QtUiServices::openFileName(const QString& caption, const QString& folder) {
  // The chooser lists wave files under both spellings of the extension, with every file as a
  // second filter.
  return chosen(QFileDialog::getOpenFileName(QApplication::activeWindow(), caption, folder,
                                             "Wave files (*.wav *.WAV);;All files (*)"));
}

std::optional<QString> QtUiServices::saveFileName(const QString& caption, const QString& folder) {
  return chosen(QFileDialog::getSaveFileName(QApplication::activeWindow(), caption, folder));
}

bool QtUiServices::runDialog(QDialog& dialog) {
  return dialog.exec() == QDialog::Accepted;
}

bool QtUiServices::openDocument(const QString& file) {
  // A path that is not an existing file returns false without asking the desktop to open anything.
  return QFileInfo(file).isFile() && QDesktopServices::openUrl(QUrl::fromLocalFile(file));
}

}  // namespace tolk
