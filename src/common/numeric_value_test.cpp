/*
 * Checks the reading of numbers from text and the rounding, with the value and the strict test
 * compared on the same texts.
 */
#include "common/numeric_value.h"

#include <gtest/gtest.h>

namespace kt {
namespace {

TEST(NumericValueTest, ReadsTheLeadingNumber) {
  const struct {
    const char* text;
    double value;
    // Whether the whole text is a number, not whether the number is whole: "2.5" is true, "12AB"
    // is false although it reads as 12.
    bool wholeNumber;
  } cases[] = {
      {"12", 12, true},     {"  12  ", 12, true}, {"-1", -1, true},   {"+7", 7, true},
      {"2.5", 2.5, true},   {".5", 0.5, true},    {"40000", 40000, true},
      {"12AB", 12, false},  {"ABC", 0, false},    {"", 0, false},     {"-", 0, false},
      {".", 0, false},      {"1 2", 1, false},    {"?", 0, false},
  };
  for (const auto& c : cases) {
    EXPECT_DOUBLE_EQ(numericValue(c.text), c.value) << c.text;
    EXPECT_EQ(isNumberText(c.text), c.wholeNumber) << c.text;
  }
}

TEST(NumericValueTest, RoundsHalvesToEven) {
  EXPECT_EQ(roundedValue(2.5), 2);
  EXPECT_EQ(roundedValue(3.5), 4);
  EXPECT_EQ(roundedValue(3.4), 3);
  EXPECT_EQ(roundedValue(-1.5), -2);
}

}  // namespace
}  // namespace kt
