/*
 * Checks fieldNumber with values that fit their mask, fill it exactly or outgrow it.
 */
#include "lists/field_number.h"

#include <gtest/gtest.h>

namespace kt {
namespace {

TEST(FieldNumber, RightAlignedInTheMasksWidthOrWholeAfterAPercentSign) {
  // The sign takes a position too: -5 leaves three blanks in "#####", while -32768 needs six
  // places and gets the "%".
  const struct {
    std::int64_t value;
    const char* mask;
    const char* text;
  } cases[] = {
      {0, "###", "  0"},
      {7, "###", "  7"},
      {999, "###", "999"},
      {1000, "###", "%1000"},
      {1234, "###,###", "  1,234"},
      {123456, "###,###", "123,456"},
      {1234567, "###,###", "%1,234,567"},
      {48123456, "#,###,###,###", "   48,123,456"},
      {5000000000, "#,###,###,###", "5,000,000,000"},
      {10000000000000, "#,###,###,###", "%10,000,000,000,000"},
      {-5, "#####", "   -5"},
      {-32768, "#####", "%-32768"},
  };
  for (const auto& c : cases) EXPECT_EQ(fieldNumber(c.value, c.mask), c.text) << c.value << " " << c.mask;
}

}  // namespace
}  // namespace kt
