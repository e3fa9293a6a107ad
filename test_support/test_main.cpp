// Test main for tests without widgets: runs them in the environment's locale.
#include <gtest/gtest.h>

#include "test_support/test_locale.h"

int main(int argc, char** argv) {
  if (!test_support::adoptEnvironmentLocale()) return 1;
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
