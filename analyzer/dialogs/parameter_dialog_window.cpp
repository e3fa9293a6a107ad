/*
 * Builds a Qt dialog from a template, with the template tables supplying the groups and controls
 * and the model holding all state. Each user action (a radio click, a scroll, a finished edit,
 * Reset) goes to the model first. showModel then copies the state of every non-button control back
 * into its widget. columns sets which group captions go in each column, and in what order.
 * widgets_ maps each control id to its widget for those updates, and OK stores the model's
 * accept() in result_.
 */
#include "analyzer/dialogs/parameter_dialog_window.h"

#include <QAbstractSlider>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QVBoxLayout>
#include <stdexcept>

#include "analyzer/parameters/control_ids.h"

namespace tolk {

namespace {

constexpr int kEditCharacters = 9;

// Qt's jumps to the slider's minimum or maximum, and "no action", have no matching scroll action
// and come back as nullopt.
std::optional<ScrollAction> scrollActionOf(int action) {
  switch (action) {
    case QAbstractSlider::SliderSingleStepAdd:
      return ScrollAction::LineHigher;
    case QAbstractSlider::SliderSingleStepSub:
      return ScrollAction::LineLower;
    case QAbstractSlider::SliderPageStepAdd:
      return ScrollAction::PageHigher;
    case QAbstractSlider::SliderPageStepSub:
      return ScrollAction::PageLower;
    case QAbstractSlider::SliderMove:
      return ScrollAction::Drag;
    default:
      return std::nullopt;  // the first or last position: not offered by the dialogs' bars
  }
}

}  // namespace

ParameterDialogWindow::ParameterDialogWindow(DialogTemplate dialog,
                                             const AnalysisSettings& settings,
                                             const DialogContext& context,
                                             const std::vector<std::vector<std::string>>& columns,
                                             QWidget* parent)
    : QDialog(parent), model_(dialog, settings, context) {
  setWindowTitle(QString::fromStdString(captionOf(dialog)));
  setObjectName(QString("dialog%1").arg(int(dialog)));

  const std::vector<ControlGroup> groups = groupsOf(dialog);
  std::size_t placed = 0;
  auto* columnsLayout = new QHBoxLayout;
  for (const auto& column : columns) {
    auto* columnLayout = new QVBoxLayout;
    for (const auto& caption : column) {
      const auto group = std::find_if(groups.begin(), groups.end(),
                                      [&](const ControlGroup& g) { return g.caption == caption; });
      // Every caption in columns must name a group of the template. Otherwise a logic_error is
      // thrown.
      if (group == groups.end()) throw std::logic_error("no group " + caption + " in template");
      columnLayout->addWidget(makeGroup(*group));
      ++placed;
    }
    columnLayout->addStretch();
    columnsLayout->addLayout(columnLayout);
  }
  // A template group that no column lists leaves placed short, and a logic_error is thrown.
  if (placed != groups.size()) throw std::logic_error("a group of the template is not placed");

  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  // The buttons go through makeControl, so they get "id<n>" names and entries in widgets_, which
  // the at() calls below need.
  for (const int id : {controls::kOk, controls::kCancel, controls::kReset}) {
    auto* button = static_cast<QPushButton*>(makeControl(id));
    buttons->addWidget(button);
  }
  auto* okButton = static_cast<QPushButton*>(widgets_.at(controls::kOk));
  okButton->setDefault(true);
  connect(okButton, &QPushButton::clicked, this, &ParameterDialogWindow::onOk);
  connect(static_cast<QPushButton*>(widgets_.at(controls::kCancel)), &QPushButton::clicked, this,
          &QDialog::reject);
  connect(static_cast<QPushButton*>(widgets_.at(controls::kReset)), &QPushButton::clicked, this,
          &ParameterDialogWindow::onReset);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(columnsLayout);
  layout->addLayout(buttons);
  // The dialog's size follows the layout and cannot be changed by the user.
  layout->setSizeConstraint(QLayout::SetFixedSize);
  // Called only after every widget exists, so the first display already shows the model's state.
  showModel();
}

QWidget* ParameterDialogWindow::controlWidget(int id) const {
  const auto found = widgets_.find(id);
  // Returns null for an id this dialog has no control for.
  return found == widgets_.end() ? nullptr : found->second;
}

QWidget* ParameterDialogWindow::makeGroup(const ControlGroup& group) {
  auto* box = new QGroupBox(QString::fromStdString(group.caption));
  auto* grid = new QGridLayout(box);
  // row starts at -1, so the first control moves it to row 0.
  int row = -1;
  int column = 0;
  // previous starts as Button, so an edit that comes first opens its own row.
  ControlKind previous = ControlKind::Button;
  for (const int id : group.members) {
    QWidget* widget = makeControl(id);
    const ControlKind kind = kindOf(id);
    // A bar starts a row (after its caption, if any); an edit follows the bar
    // or edit before it on the same row; each radio has a row of its own.
    const bool sameRow = kind == ControlKind::Edit &&
                         (previous == ControlKind::ScrollBar || previous == ControlKind::Edit);
    // The member kinds bar, edit, radio give row 0 as [caption, bar, edit] and row 1 as [radio].
    // Only a bar adds a caption label, and only when its caption is not empty.
    if (!sameRow) {
      ++row;
      column = 0;
      if (const auto caption = captionOfControl(id);
          kind == ControlKind::ScrollBar && !caption.empty()) {
        grid->addWidget(new QLabel(QString::fromStdString(caption)), row, column++);
      }
    }
    if (kind == ControlKind::ScrollBar) {
      // Only the bar's column stretches, so extra width goes to the bar.
      grid->setColumnStretch(column, 1);
      grid->addWidget(widget, row, column++);
    } else {
      grid->addWidget(widget, row, column++, Qt::AlignLeft);
    }
    previous = kind;
  }
  return box;
}

QWidget* ParameterDialogWindow::makeControl(int id) {
  const QString caption = QString::fromStdString(captionOfControl(id));
  QWidget* widget = nullptr;
  switch (kindOf(id)) {
    case ControlKind::Button:
      widget = new QPushButton(caption);
      break;
    case ControlKind::Radio: {
      auto* radio = new QRadioButton(caption);
      // The model decides what is checked, including nothing at all.
      radio->setAutoExclusive(false);
      connect(radio, &QRadioButton::clicked, this, [this, id] {
        model_.chooseRadio(id);
        showModel();
      });
      widget = radio;
      break;
    }
    case ControlKind::ScrollBar: {
      auto* bar = new QScrollBar(Qt::Horizontal);
      // Bars are at least 16 average characters wide.
      bar->setMinimumWidth(fontMetrics().averageCharWidth() * 16);
      bar->setSingleStep(1);
      bar->setPageStep(10);
      connect(bar, &QAbstractSlider::actionTriggered, this, [this, id, bar](int action) {
        const auto scroll = scrollActionOf(action);
        // An action the model has no name for moves the handle back to the model's value.
        if (!scroll) {
          bar->setSliderPosition(model_.control(id).value);
          return;
        }
        // The model gets the position the bar proposes and decides the value itself. The bar is
        // then set to that value, so the model wins over Qt's own step.
        model_.scroll(id, *scroll, bar->sliderPosition());
        // The bar applies this position once the handler returns.
        bar->setSliderPosition(model_.control(id).value);
        showModel();
      });
      widget = bar;
      break;
    }
    case ControlKind::Edit: {
      auto* edit = new QLineEdit;
      edit->setFixedWidth(fontMetrics().averageCharWidth() * kEditCharacters +
                          2 * edit->textMargins().left() + 12);
      // Typed edits pass their text to the model on editingFinished. Other edits only display the
      // model's text: they are read-only and take no focus.
      if (isTypedEdit(model_.dialogTemplate(), id)) {
        edit->setMaxLength(maxTextLength(id));
        connect(edit, &QLineEdit::editingFinished, this, [this, id, edit] {
          model_.finishEdit(id, edit->text().toStdString());
          showModel();
        });
      } else {
        edit->setReadOnly(true);
        edit->setFocusPolicy(Qt::NoFocus);
      }
      widget = edit;
      break;
    }
  }
  // These names are how tests and the template tables refer to each control.
  widget->setObjectName(QString("id%1").arg(id));
  widgets_[id] = widget;
  return widget;
}

void ParameterDialogWindow::onOk() {
  // Boxes still being typed into count as left.
  for (const int id : model_.controlIds()) {
    // Disabled boxes and display-only boxes are skipped, so only text the user could have changed
    // is passed to the model.
    if (kindOf(id) == ControlKind::Edit && isTypedEdit(model_.dialogTemplate(), id) &&
        model_.control(id).enabled) {
      model_.finishEdit(id, static_cast<QLineEdit*>(widgets_.at(id))->text().toStdString());
    }
  }
  // accept() returns the model's result, which the dialog keeps in result_.
  result_ = model_.accept();
  accept();
}

void ParameterDialogWindow::onReset() {
  model_.reset();
  showModel();
}

void ParameterDialogWindow::showModel() {
  for (const auto& [id, widget] : widgets_) {
    if (kindOf(id) == ControlKind::Button) continue;
    const ControlState& state = model_.control(id);
    // Blocking the widget's signals keeps these updates from reaching the handlers connected in
    // makeControl.
    const QSignalBlocker blocker(widget);
    widget->setEnabled(state.enabled);
    switch (kindOf(id)) {
      case ControlKind::Radio:
        static_cast<QRadioButton*>(widget)->setChecked(state.checked);
        break;
      case ControlKind::ScrollBar: {
        auto* bar = static_cast<QScrollBar*>(widget);
        // The range is set before the value, so the value is not clamped to the old range.
        bar->setRange(state.minimum, state.maximum);
        bar->setValue(state.value);
        break;
      }
      case ControlKind::Edit: {
        auto* edit = static_cast<QLineEdit*>(widget);
        const QString text = QString::fromStdString(state.text);
        // Text is replaced only when it differs, so a box whose text the model kept as it was is
        // not rewritten.
        if (edit->text() != text) edit->setText(text);
        break;
      }
      case ControlKind::Button:
        break;
    }
  }
}

void ParameterDialogWindow::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (const QScreen* screen = this->screen()) {
    const QRect area = screen->geometry();
    // Centres the dialog on its screen. Each coordinate is kept at 0 or more when the dialog is
    // larger than the screen.
    move(std::max(0, area.x() + (area.width() - width()) / 2),
         std::max(0, area.y() + (area.height() - height()) / 2));
  }
}

}  // namespace tolk
