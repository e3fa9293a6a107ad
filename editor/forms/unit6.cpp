/*
 * Builds the import settings window in two columns of controls. Each scroll bar, spin box, radio
 * button and check box is bound to one field of context_.importSettings. It writes that field on
 * every change and then calls importSettingsEdited, so windows that read the settings can redraw.
 * Controls take their starting values from the settings once, here. The formant location mode
 * decides which of two control groups is visible: the band bars or the specific-frequency spin
 * boxes. showMode applies it after building and again on each mode switch.
 */
#include "editor/forms/unit6.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QVBoxLayout>

#include "editor/forms/window_helpers.h"

using fseq::FormantLocationMode;
using fseq::ImportSettings;

namespace {

// Captions of the eight band bars, one per row k, in the same order as bandUpperHz.
constexpr const char* kBandCaptions[8] = {
    "1st Formant Finder Freq Band (0-300 hz)",     "2nd Formant Finder Freq Band (300-750 hz)",
    "3rd Formant Finder Freq Band (750-1500 hz)",  "4th Formant Finder Freq Band (1500-2300 hz)",
    "5th Formant Finder Freq Band (2300-3000 hz)", "6th Formant Finder Freq Band (3000-4500 hz)",
    "7th Formant Finder Freq Band (4500-5500 hz)", "8th Formant Finder Freq Band (5500-8000 hz)"};

// Minimum width given to every setting bar.
constexpr int kBarWidth = 220;

}  // namespace

TForm6_Settings::TForm6_Settings(fseq::EditorContext& context, QWidget* parent)
    : QWidget(parent), context_(context) {
  setWindowTitle("Import Settings");

  auto* header = new QLabel("Settings for Spectrum Plot Import");
  header->setStyleSheet("font-weight: bold; font-size: 12pt;");
  auto* close = fseq::makeButton("CloseButton", "Close");
  connect(close, &QPushButton::clicked, this, &QWidget::hide);

  auto* columns = new QHBoxLayout;
  // Search column on the left, plot column on the right.
  columns->addWidget(buildSearchColumn());
  columns->addWidget(buildPlotColumn());
  auto* footer = new QHBoxLayout;
  footer->addStretch();
  footer->addWidget(close);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(header);
  layout->addLayout(columns);
  layout->addLayout(footer);
  // showMode must run after both columns are built, because building fills bandControls_ and
  // specificControls_. Called earlier it would hide nothing.
  showMode();
}

QWidget* TForm6_Settings::buildSearchColumn() {
  // The bars and spin boxes keep pointers into this settings object, so the context has to outlive
  // the window.
  ImportSettings& settings = context_.importSettings;
  auto* column = new QWidget;
  auto* layout = new QVBoxLayout(column);
  layout->setContentsMargins(0, 0, 0, 0);

  auto* pitchGrid = new QGridLayout;
  addBar(pitchGrid, 0, "PitchFinderMaxBar", "Note Pitch Finder Maximum (300 hz)",
         ImportSettings::kPitchFinderMaxRange, 50, &settings.pitchFinderMax);
  addBar(pitchGrid, 1, "NoiseLevelBiasBar", "Noise Level Bias (0 dB)",
         ImportSettings::kNoiseLevelBiasRange, 10, &settings.noiseLevelBias);
  layout->addLayout(pitchGrid);

  auto* modeBox = new QGroupBox("Formant Location Mode");
  frequencyBands_ = new QRadioButton("Frequency Bands");
  frequencyBands_->setObjectName("FrequencyBandsButton");
  specificFrequencies_ = new QRadioButton("Specific Frequencies");
  specificFrequencies_->setObjectName("SpecificFrequenciesButton");
  (settings.mode == FormantLocationMode::FrequencyBands ? frequencyBands_ : specificFrequencies_)
      ->setChecked(true);
  auto* modeRow = new QHBoxLayout(modeBox);
  modeRow->addWidget(frequencyBands_);
  modeRow->addWidget(specificFrequencies_);
  // Only frequencyBands_ is connected. Checking specificFrequencies_ unchecks it and fires
  // toggled(false), so one handler covers both directions with one call per switch.
  connect(frequencyBands_, &QRadioButton::toggled, this, [this](bool on) {
    context_.importSettings.mode =
        on ? FormantLocationMode::FrequencyBands : FormantLocationMode::SpecificFrequencies;
    // Visibility is updated before importSettingsEdited, so listeners see the window already in
    // the new mode.
    showMode();
    context_.importSettingsEdited();
  });
  layout->addWidget(modeBox);

  auto* bandGrid = new QGridLayout;
  for (int k = 0; k < 8; ++k) {
    // Bands 1 to 3 (k < 3) get page step 50 and bands 4 to 8 get 100. Passing bandControls_ puts
    // each band's caption, bar and value in the group that showMode toggles.
    addBar(bandGrid, k, QString("BandBar%1").arg(k + 1), kBandCaptions[k],
           ImportSettings::kBandUpperRange, k < 3 ? 50 : 100,
           &settings.bandUpperHz[static_cast<std::size_t>(k)], &bandControls_);
  }
  layout->addLayout(bandGrid);

  auto* specificGrid = new QGridLayout;
  for (int k = 0; k < 8; ++k) {
    auto* caption = new QLabel(QString("Formant Freq %1").arg(k + 1));
    QSpinBox* spin =
        settingSpin(QString("FormantFreq%1").arg(k + 1), ImportSettings::kSpecificFrequencyRange,
                    &settings.specificHz[static_cast<std::size_t>(k)]);
    // Two spin boxes per grid row: k = 5 lands in row 2, with its caption in column 2 and its spin
    // in column 3. Rows 0 to 3 hold all eight.
    specificGrid->addWidget(caption, k / 2, 2 * (k % 2));
    specificGrid->addWidget(spin, k / 2, 2 * (k % 2) + 1);
    // The caption joins its spin box in the group, so both hide together.
    specificControls_.insert(specificControls_.end(), {caption, spin});
  }
  auto* rangeCaption = new QLabel("Range (+- 100)");
  QSpinBox* range =
      settingSpin("RangeSpin", ImportSettings::kSpecificRangeRange, &settings.specificRangeHz);
  // Row 4 lies just below the four formant rows.
  specificGrid->addWidget(rangeCaption, 4, 0);
  specificGrid->addWidget(range, 4, 1);
  specificControls_.insert(specificControls_.end(), {rangeCaption, range});
  layout->addLayout(specificGrid);
  layout->addStretch();
  return column;
}

QWidget* TForm6_Settings::buildPlotColumn() {
  ImportSettings& settings = context_.importSettings;
  auto* column = new QWidget;
  auto* layout = new QVBoxLayout(column);
  layout->setContentsMargins(0, 0, 0, 0);

  auto* bandwidthBox = new QGroupBox("Formant Bandwidth");
  auto* bandwidthGrid = new QGridLayout(bandwidthBox);
  for (int k = 0; k < 8; ++k) {
    addBar(bandwidthGrid, k, QString("BandwidthBar%1").arg(k + 1), QString("F%1").arg(k + 1),
           ImportSettings::kFormantBandwidthRange, 10,
           &settings.formantBandwidth[static_cast<std::size_t>(k)]);
  }
  // addBar uses grid rows 2·row and 2·row + 1, so the eight bars fill rows 0 to 15. The two notes
  // go in rows 16 and 17 across all three columns.
  bandwidthGrid->addWidget(new QLabel("For Plot display only."), 16, 0, 1, 3);
  bandwidthGrid->addWidget(new QLabel("Set these in your voice patch."), 17, 0, 1, 3);
  layout->addWidget(bandwidthBox);

  auto* separate = new QCheckBox("Separate Voiced and UnVoiced Freq Bands");
  separate->setObjectName("SeparateBandsCheck");
  separate->setChecked(settings.separateBands);
  connect(separate, &QCheckBox::toggled, this, [this](bool on) {
    context_.importSettings.separateBands = on;
    context_.importSettingsEdited();
  });
  layout->addWidget(separate);
  auto* thresholdRow = new QHBoxLayout;
  thresholdRow->addWidget(new QLabel("Difference Threshold"));
  thresholdRow->addWidget(settingSpin("DifferenceThresholdSpin",
                                      ImportSettings::kDifferenceThresholdRange,
                                      &settings.differenceThreshold));
  thresholdRow->addStretch();
  layout->addLayout(thresholdRow);
  layout->addStretch();
  return column;
}

// The caption takes row 2·row across two columns, and the bar and its value take row 2·row + 1;
// row 3, for example, uses rows 6 and 7. The range is set before the value so the start value is
// not clamped by the bar's default range. The value is set before the connection, so building the
// bar announces no edit.
void TForm6_Settings::addBar(QGridLayout* grid, int row, const QString& name,
                             const QString& caption, fseq::SettingRange range, int pageStep,
                             std::int32_t* field, std::vector<QWidget*>* group) {
  auto* bar = new QScrollBar(Qt::Horizontal);
  bar->setObjectName(name);
  bar->setRange(range.min, range.max);
  bar->setPageStep(pageStep);
  bar->setValue(*field);
  bar->setMinimumWidth(kBarWidth);
  auto* value = new QLabel(QString::number(*field));
  value->setObjectName(name + "Value");
  value->setMinimumWidth(40);
  value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  auto* label = new QLabel(caption);
  grid->addWidget(label, 2 * row, 0, 1, 2);
  grid->addWidget(bar, 2 * row + 1, 0);
  grid->addWidget(value, 2 * row + 1, 1);
  // The lambda keeps the value label and the field pointer, so each bar writes only its own field
  // and label.
  connect(bar, &QScrollBar::valueChanged, this, [this, value, field](int position) {
    *field = position;
    value->setText(QString::number(position));
    context_.importSettingsEdited();
  });
  // Without a group the widgets stay visible in both modes.
  if (group) group->insert(group->end(), {label, bar, value});
}

QSpinBox* TForm6_Settings::settingSpin(const QString& name, fseq::SettingRange range,
                                       std::int32_t* field) {
  // The spin box gets its range and start value before the connection, so creating it writes
  // nothing and announces nothing.
  QSpinBox* spin = fseq::makeSpin(name, range.min, range.max, *field);
  connect(spin, &QSpinBox::valueChanged, this, [this, field](int value) {
    *field = value;
    context_.importSettingsEdited();
  });
  return spin;
}

void TForm6_Settings::showMode() {
  // The mode is read from the settings and not from the radio buttons, so the constructor can call
  // this before any toggle.
  const bool bands = context_.importSettings.mode == FormantLocationMode::FrequencyBands;
  for (QWidget* widget : bandControls_) widget->setVisible(bands);
  for (QWidget* widget : specificControls_) widget->setVisible(!bands);
}
