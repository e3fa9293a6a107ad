/*
 * Tests that fixedText writes a point with exactly the requested decimals, and that parseNumber
 * accepts spaced, signed and comma-decimal numbers while refusing empty, non-numeric,
 * out-of-range, non-finite and malformed text.
 */
#include "analyzer/parameters/number_text.h"

#include <gtest/gtest.h>

namespace tolk {
namespace {

TEST(NumberText, FixedTextHasAPointAndTheGivenDecimals) {
  EXPECT_EQ(fixedText(2.5, 3), "2.500");
  EXPECT_EQ(fixedText(937.5, 1), "937.5");
  EXPECT_EQ(fixedText(200, 0), "200");
  EXPECT_EQ(fixedText(0.2, 3), "0.200");
}

TEST(NumberText, ParsesNumbersAndRefusesEverythingElse) {
  EXPECT_EQ(parseNumber("12.5"), 12.5);
  EXPECT_EQ(parseNumber(" 3 "), 3.0);
  EXPECT_EQ(parseNumber("1,5"), 1.5);
  EXPECT_EQ(parseNumber("-40"), -40.0);
  EXPECT_EQ(parseNumber("+7"), 7.0);
  // "--1" fails because from_chars consumes only one minus sign.
  for (const char* bad : {"", " ", "abc", "12abc", "1e999", "nan", "inf", "1.2.3", "--1"}) {
    EXPECT_FALSE(parseNumber(bad).has_value()) << bad;
  }
}

}  // namespace
}  // namespace tolk
