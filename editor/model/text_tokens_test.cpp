/*
 * Checks that parseTypedNumber accepts a point or a single comma as the decimal separator, with
 * blanks around it and a sign. It also checks that empty text, trailing words, grouping commas,
 * overflow, non-finite names and two numbers are all refused.
 */
#include "editor/model/text_tokens.h"

#include <gtest/gtest.h>

namespace fseq {
namespace {

TEST(ParseTypedNumber, TakesAPointOrACommaAsTheDecimalSeparator) {
  const struct {
    const char* typed;
    double value;
  } numbers[] = {{"5.3", 5.3},     {"5,3", 5.3}, {" 2,65 ", 2.65}, {"+1,5", 1.5},
                 {"-0,25", -0.25}, {"12", 12},   {".5", 0.5},      {",5", 0.5}};
  for (const auto& n : numbers) {
    const auto parsed = parseTypedNumber(n.typed);
    ASSERT_TRUE(parsed.has_value()) << n.typed;
    EXPECT_DOUBLE_EQ(*parsed, n.value) << n.typed;
  }
}

TEST(ParseTypedNumber, RefusesWhatIsNotOneFiniteNumber) {
  for (const char* typed :
       {"", " ", "abc", "5.3 s", "1,000,000", "1.000,5", "1e999", "nan", "inf", "5,3,", "1 2"}) {
    EXPECT_FALSE(parseTypedNumber(typed).has_value()) << '"' << typed << '"';
  }
}

}  // namespace
}  // namespace fseq
