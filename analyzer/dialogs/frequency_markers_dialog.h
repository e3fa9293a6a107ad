#pragma once

#include <QDialog>

class QLineEdit;

namespace tolk {

// The two fixed frequency markers as the dialog reads them.
struct FrequencyMarkers {
  int marker1Hz = 0;
  int marker2Hz = 0;
};

// A marker edit's text as a marker: at most the first seven characters, a
// decimal integer; an empty box, text that is no number and a negative value
// are 0 (no marker).
int markerFromText(const QString& text);

// "Frequency Markers" (template 146): two digit-only boxes, 1113 and 1115,
// under "Fixed Frequencies"; OK (1) reads both, Cancel (2) leaves them.
class FrequencyMarkersDialog : public QDialog {
 public:
  FrequencyMarkersDialog(const FrequencyMarkers& markers, QWidget* parent = nullptr);

  // The markers read on OK.
  const FrequencyMarkers& markers() const { return markers_; }

 private:
  void onOk();

  QLineEdit* marker1_;
  QLineEdit* marker2_;
  FrequencyMarkers markers_;
};

}  // namespace tolk
