/*
 * Checks parseTypedNumber on the forms it accepts (point, padding, comma, either sign) and on a
 * list of inputs that must give nothing.
 */
#include "analyzer/parameters/typed_number.h"

#include <gtest/gtest.h>

namespace tolk {
namespace {

TEST(TypedNumber, ParsesNumbersAndRefusesEverythingElse) {
  EXPECT_EQ(parseTypedNumber("12.5"), 12.5);
  EXPECT_EQ(parseTypedNumber(" 3 "), 3.0);
  EXPECT_EQ(parseTypedNumber("1,5"), 1.5);
  EXPECT_EQ(parseTypedNumber("-40"), -40.0);
  EXPECT_EQ(parseTypedNumber("+7"), 7.0);
  // Each refused input is streamed into the failure message, so a failing case names itself.
  for (const char* bad : {"", " ", "abc", "12abc", "1e999", "nan", "inf", "1.2.3", "--1"}) {
    EXPECT_FALSE(parseTypedNumber(bad).has_value()) << bad;
  }
}

}  // namespace
}  // namespace tolk
