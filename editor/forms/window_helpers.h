#pragma once

#include <QFont>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QString>
#include <QWidget>

#include "editor/forms/ui_services.h"

// Small helpers the editor's windows build their controls with.
namespace fseq {

QPushButton* makeButton(const char* objectName, const QString& caption);
QLabel* makeLabel(const char* objectName, const QString& text);
QSpinBox* makeSpin(const QString& objectName, int minimum, int maximum, int value);

// The blue, bold look of the labels that show file names.
void makeFileNameLabel(QLabel* label);

// Shows a window that may be hidden or behind others.
void showWindow(QWidget* window);

// A fixed-pitch font for the report box and value columns.
QFont monospaceFont();

// Shows the error that ended an operation, in a box with the program's title.
void showError(UiServices& ui, const QString& text);

}  // namespace fseq
