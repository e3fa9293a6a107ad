/*
 * Builds named Qt controls for the editor's windows and holds a few shared actions: styling
 * file-name labels, bringing a window forward, choosing the system fixed-pitch font, and reporting
 * a failed operation through UiServices with the program's title and a critical icon.
 */
#include "editor/forms/window_helpers.h"

#include <QFontDatabase>

namespace fseq {

QPushButton* makeButton(const char* objectName, const QString& caption) {
  auto* button = new QPushButton(caption);
  button->setObjectName(objectName);
  return button;
}

QLabel* makeLabel(const char* objectName, const QString& text) {
  auto* label = new QLabel(text);
  label->setObjectName(objectName);
  return label;
}

QSpinBox* makeSpin(const QString& objectName, int minimum, int maximum, int value) {
  auto* spin = new QSpinBox;
  spin->setObjectName(objectName);
  spin->setRange(minimum, maximum);
  spin->setValue(value);
  return spin;
}

void makeFileNameLabel(QLabel* label) {
  label->setStyleSheet("color: blue; font-weight: bold;");
}

void showWindow(QWidget* window) {
  // raise and activateWindow follow show so that a window already open behind others also comes to
  // the front and takes focus.
  window->show();
  window->raise();
  window->activateWindow();
}

QFont monospaceFont() {
  return QFontDatabase::systemFont(QFontDatabase::FixedFont);
}

void showError(UiServices& ui, const QString& text) {
  ui.message(kApplicationTitle, text, MessageIcon::Critical);
}

}  // namespace fseq
