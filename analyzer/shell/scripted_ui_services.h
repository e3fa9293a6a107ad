#pragma once

#include <QString>
#include <deque>
#include <functional>
#include <vector>

#include "analyzer/shell/ui_services.h"

namespace tolk {

struct ShownMessage {
  QString caption;
  QString text;
  MessageIcon icon;
  MessageButtons buttons;
};

// A UiServices for tests: message boxes are recorded and answered from a
// queue (Ok, Yes or Cancel... as scripted; a one-button box needs no
// answer), choosers answer from a queue, dialogs are worked by scripted
// actions, documents open as told. Asking a question, a chooser or a dialog
// with nothing queued is a test's mistake and throws, so it cannot pass
// unnoticed.
class ScriptedUiServices : public UiServices {
 public:
  using DialogAction = std::function<void(QDialog&)>;

  void queueAnswer(MessageAnswer answer) { answers_.push_back(answer); }
  // The next answer of a file chooser; an empty optional stands for Cancel.
  void queueFileName(std::optional<QString> answer) { fileAnswers_.push_back(std::move(answer)); }
  // What the user does in the next dialog (click its OK, change a box...).
  void queueDialogAction(DialogAction action) { dialogActions_.push_back(std::move(action)); }
  void setDocumentsOpen(bool open) { documentsOpen_ = open; }

  const std::vector<ShownMessage>& messages() const { return messages_; }
  // The object names of the dialogs run, in order.
  const std::vector<QString>& dialogsRun() const { return dialogs_; }
  const std::vector<QString>& documentsOpened() const { return documents_; }
  const std::vector<QString>& chooserFolders() const { return chooserFolders_; }

  MessageAnswer message(const QString& caption, const QString& text, MessageIcon icon,
                        MessageButtons buttons) override;
  std::optional<QString> openFileName(const QString& caption, const QString& folder) override;
  std::optional<QString> saveFileName(const QString& caption, const QString& folder) override;
  bool runDialog(QDialog& dialog) override;
  bool openDocument(const QString& file) override;

 private:
  std::optional<QString> nextFileAnswer(const QString& caption, const QString& folder);

  std::deque<MessageAnswer> answers_;
  std::deque<std::optional<QString>> fileAnswers_;
  std::deque<DialogAction> dialogActions_;
  bool documentsOpen_ = true;
  std::vector<ShownMessage> messages_;
  std::vector<QString> dialogs_;
  std::vector<QString> documents_;
  std::vector<QString> chooserFolders_;
};

// A dialog action that clicks the control named `objectName` (a push button).
ScriptedUiServices::DialogAction clickControl(const QString& objectName);

}  // namespace tolk
