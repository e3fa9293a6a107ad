/*
 * Tests marker parsing on empty, wordy, negative, padded, overlong and suffixed text. Also checks
 * that the dialog shows the markers it is given, reads both boxes on OK, reads cleared boxes as 0,
 * keeps the original markers on Cancel, and lets only digits be typed.
 */
#include "analyzer/dialogs/frequency_markers_dialog.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace tolk {
namespace {

TEST(MarkerFromText, ReadsADecimalIntegerOfAtMostSevenCharacters) {
  const struct {
    const char* text;
    int marker;
  } cases[] = {
      {"1500", 1500},        {"", 0},  {"abc", 0},     {"-5", 0}, {" 440 ", 440},
      {"12345678", 1234567}, {"0", 0}, {"250Hz", 250},
  };
  // Streaming the text into the expectation names the case that failed.
  for (const auto& c : cases) EXPECT_EQ(markerFromText(c.text), c.marker) << c.text;
}

QLineEdit* edit(FrequencyMarkersDialog& dialog, const char* name) {
  // Controls are found by their "id<n>" object names. A missing one is reported with its name.
  auto* box = dialog.findChild<QLineEdit*>(name);
  EXPECT_NE(box, nullptr) << name;
  return box;
}

TEST(FrequencyMarkersDialog, ShowsTheMarkersAndReadsThemOnOk) {
  FrequencyMarkersDialog dialog({1000, 0});
  EXPECT_EQ(edit(dialog, "id1113")->text(), "1000");
  EXPECT_EQ(edit(dialog, "id1115")->text(), "0");
  edit(dialog, "id1115")->setText("1500");
  // The click runs onOk, which reads both boxes and then calls accept, so result() is Accepted.
  dialog.findChild<QPushButton*>("id1")->click();
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_EQ(dialog.markers().marker1Hz, 1000);
  EXPECT_EQ(dialog.markers().marker2Hz, 1500);
}

TEST(FrequencyMarkersDialog, ClearedBoxesAreNoMarkers) {
  FrequencyMarkersDialog dialog({1000, 2000});
  edit(dialog, "id1113")->clear();
  edit(dialog, "id1115")->clear();
  dialog.findChild<QPushButton*>("id1")->click();
  EXPECT_EQ(dialog.markers().marker1Hz, 0);
  EXPECT_EQ(dialog.markers().marker2Hz, 0);
}

TEST(FrequencyMarkersDialog, CancelKeepsTheMarkers) {
  FrequencyMarkersDialog dialog({1000, 2000});
  edit(dialog, "id1113")->setText("5");
  // Cancel is wired straight to reject, so markers() still holds what the constructor got.
  dialog.findChild<QPushButton*>("id2")->click();
  EXPECT_EQ(dialog.result(), QDialog::Rejected);
  EXPECT_EQ(dialog.markers().marker1Hz, 1000);
  EXPECT_EQ(dialog.markers().marker2Hz, 2000);
}

TEST(FrequencyMarkersDialog, TakesDigitsOnly) {
  FrequencyMarkersDialog dialog({0, 0});
  QLineEdit* box = edit(dialog, "id1113");
  box->clear();
  // keyClicks sends real key events through the validator, so 'a' and '-' are refused and only 123
  // stays.
  QTest::keyClicks(box, "1a2-3");
  EXPECT_EQ(box->text(), "123");
}

}  // namespace
}  // namespace tolk
