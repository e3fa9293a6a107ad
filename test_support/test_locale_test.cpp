#include "test_support/test_locale.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// The decimal-comma pass of the tests is only worth something when the
// process locale really writes commas; this fails if that pass ever runs in
// the C locale by mistake.
TEST(TestLocaleTest, TheEnvironmentsLocaleIsInForce) {
  const char* asked = std::getenv("LC_ALL");
  char text[16];
  std::snprintf(text, sizeof text, "%.1f", 1.5);
  if (asked != nullptr && std::string(asked) == "de_DE.UTF-8") {
    EXPECT_STREQ(text, "1,5");
  } else {
    EXPECT_STREQ(text, "1.5");
  }
}

}  // namespace
