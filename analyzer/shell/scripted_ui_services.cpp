/*
 * A UiServices that records what the code under test shows and answers from queues filled
 * beforehand. Each question takes the front of its own queue, so answers are queued in the order
 * they will be asked. A question that meets an empty queue throws std::logic_error naming it.
 */
#include "analyzer/shell/scripted_ui_services.h"

#include <QAbstractButton>
#include <QDialog>
#include <stdexcept>

namespace tolk {

MessageAnswer ScriptedUiServices::message(const QString& caption, const QString& text,
                                          MessageIcon icon, MessageButtons buttons) {
  messages_.push_back({caption, text, icon, buttons});
  // A one-button Ok box is recorded but takes no queued answer, so queued answers wait for the
  // next real question.
  if (buttons == MessageButtons::Ok) return MessageAnswer::Ok;
  if (answers_.empty()) {
    throw std::logic_error("no scripted answer for the box \"" + text.toStdString() + "\"");
  }
  const MessageAnswer answer = answers_.front();
  answers_.pop_front();
  return answer;
}

std::optional<QString> ScriptedUiServices::openFileName(const QString& caption,
                                                        const QString& folder) {
  return nextFileAnswer(caption, folder);
}

std::optional<QString> ScriptedUiServices::saveFileName(const QString& caption,
                                                        const QString& folder) {
  return nextFileAnswer(caption, folder);
}

std::optional<QString> ScriptedUiServices::nextFileAnswer(const QString& caption,
                                                          const QString& folder) {
  if (fileAnswers_.empty()) {
    throw std::logic_error("no scripted answer for the file chooser \"" + caption.toStdString() +
                           "\"");
  }
  // The folder is recorded only after the empty check has passed.
  chooserFolders_.push_back(folder);
  std::optional<QString> answer = std::move(fileAnswers_.front());
  fileAnswers_.pop_front();
  return answer;
}

bool ScriptedUiServices::runDialog(QDialog& dialog) {
  // The name is recorded before the check, so a dialog that throws still shows in dialogsRun.
  dialogs_.push_back(dialog.objectName());
  if (dialogActions_.empty()) {
    throw std::logic_error("no scripted action for the dialog \"" +
                           dialog.objectName().toStdString() + "\"");
  }
  const DialogAction action = std::move(dialogActions_.front());
  dialogActions_.pop_front();
  action(dialog);
  // Gives true only if the action left the dialog Accepted, for example by clicking its OK button.
  return dialog.result() == QDialog::Accepted;
}

bool ScriptedUiServices::openDocument(const QString& file) {
  documents_.push_back(file);
  // The file is recorded even when documentsOpen_ is false.
  return documentsOpen_;
}

ScriptedUiServices::DialogAction clickControl(const QString& objectName) {
  return [objectName](QDialog& dialog) {
    auto* button = dialog.findChild<QAbstractButton*>(objectName);
    if (!button) {
      throw std::logic_error("the dialog has no button \"" + objectName.toStdString() + "\"");
    }
    button->click();
  };
}

}  // namespace tolk
