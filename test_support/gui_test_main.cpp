// Test main for widget tests: creates the Qt application on the offscreen
// platform (unless another platform was asked for), which takes the locale
// from the environment, then runs the tests.
#include <gtest/gtest.h>

#include <QApplication>

#include "test_support/test_locale.h"

int main(int argc, char** argv) {
  if (!test_support::adoptEnvironmentLocale()) return 1;
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
