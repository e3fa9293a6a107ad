#pragma once

#include <QString>
#include <optional>

class QDialog;

namespace tolk {

enum class MessageIcon { Information, Warning, Error, Question };
enum class MessageButtons { Ok, OkCancel, YesNo };
enum class MessageAnswer { Ok, Cancel, Yes, No };

// Every modal interaction of Tolk's main window goes through this interface:
// the program installs QtUiServices, tests a scripted one, so no test ever
// waits on a modal box.
class UiServices {
 public:
  virtual ~UiServices() = default;

  // A message box; returns the button pressed (Ok for a box with one button).
  virtual MessageAnswer message(const QString& caption, const QString& text, MessageIcon icon,
                                MessageButtons buttons = MessageButtons::Ok) = 0;

  // The file choosers, starting in `folder`; empty when the user cancels.
  virtual std::optional<QString> openFileName(const QString& caption, const QString& folder) = 0;
  virtual std::optional<QString> saveFileName(const QString& caption, const QString& folder) = 0;

  // Runs a modal dialog; true when the user accepted it.
  virtual bool runDialog(QDialog& dialog) = 0;

  // Opens a document in the desktop's viewer; false when none opens it.
  virtual bool openDocument(const QString& file) = 0;
};

}  // namespace tolk
