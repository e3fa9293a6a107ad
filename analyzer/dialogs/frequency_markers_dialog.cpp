/*
 * Shows two frequency markers in digit-only edits and reads them back on OK. Cancel leaves the
 * markers as they were passed in. markerFromText does the reading; the validator limits typing but
 * not text set in code, so the parser still copes with spaces, signs and trailing letters. Object
 * names of the form "id<n>" let tests find each control.
 */
#include "analyzer/dialogs/frequency_markers_dialog.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>
#include <charconv>
#include <string>

namespace tolk {

namespace {

constexpr int kMarker1Edit = 1113;
constexpr int kMarker2Edit = 1115;
constexpr int kOkButton = 1;
constexpr int kCancelButton = 2;
// This one limit caps both what an edit accepts and how many characters markerFromText reads.
constexpr int kLongestText = 7;

QLineEdit* markerEdit(int id, int value, QWidget* parent) {
  // A negative starting value is shown as 0.
  auto* edit = new QLineEdit(QString::number(std::max(0, value)), parent);
  edit->setObjectName(QString("id%1").arg(id));
  edit->setMaxLength(kLongestText);
  // The pattern also matches empty text, so a cleared box stays valid and reads as 0.
  edit->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]*"), edit));
  return edit;
}

}  // namespace

int markerFromText(const QString& text) {
  // Spaces are trimmed before the cut, so " 440 " reads as 440, and "12345678" is cut to
  // "1234567".
  const std::string digits = text.trimmed().left(kLongestText).toStdString();
  int value = 0;
  // from_chars stops at the first non-digit, so "250Hz" gives 250. "-5" parses as -5 and is then
  // raised to 0 below. "abc" and "" fail and give 0. Seven digits always fit an int.
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  if (error != std::errc() || end == digits.data()) return 0;
  return std::max(0, value);
}

FrequencyMarkersDialog::FrequencyMarkersDialog(const FrequencyMarkers& markers, QWidget* parent)
    : QDialog(parent), markers_(markers) {
  setObjectName("dialog146");
  setWindowTitle("Frequency Markers");
  auto* group = new QGroupBox("Fixed Frequencies", this);
  auto* form = new QFormLayout(group);
  marker1_ = markerEdit(kMarker1Edit, markers.marker1Hz, group);
  marker2_ = markerEdit(kMarker2Edit, markers.marker2Hz, group);
  form->addRow("Marker 1 (Hz)", marker1_);
  form->addRow("Marker 2 (Hz)", marker2_);

  auto* ok = new QPushButton("OK", this);
  ok->setObjectName(QString("id%1").arg(kOkButton));
  ok->setDefault(true);
  auto* cancel = new QPushButton("Cancel", this);
  cancel->setObjectName(QString("id%1").arg(kCancelButton));
  connect(ok, &QPushButton::clicked, this, &FrequencyMarkersDialog::onOk);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(ok);
  buttons->addWidget(cancel);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(group);
  layout->addLayout(buttons);
}

void FrequencyMarkersDialog::onOk() {
  // markers_ is replaced only here, which is why Cancel keeps the values the dialog was opened
  // with.
  markers_ = {markerFromText(marker1_->text()), markerFromText(marker2_->text())};
  accept();
}

}  // namespace tolk
