/*
 * Converts each pair in both directions, so an error in one function cannot be hidden by the same
 * error in the other.
 */
#include "system/epoch_seconds.h"

#include <gtest/gtest.h>

namespace kt {
namespace {

TEST(EpochSecondsTest, CountsLocalClockSecondsFrom1970BothWays) {
  // The pairs include both sides of a leap day's midnight, the largest signed 32-bit count, and
  // the second before 1970, which needs rounding down.
  const struct {
    DateTime when;
    std::int64_t seconds;
  } cases[] = {
      {{1970, 1, 1, 0, 0, 0}, 0},
      {{1993, 12, 21, 16, 5, 0}, 756489900},
      {{2000, 2, 29, 23, 59, 0}, 951868740},
      {{2000, 3, 1, 0, 0, 0}, 951868800},
      {{2026, 7, 1, 12, 0, 0}, 1782907200},  // summer: no hour taken off
      {{2038, 1, 19, 3, 14, 7}, 2147483647},
      {{1969, 12, 31, 23, 59, 59}, -1},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(secondsSince1970(c.when), c.seconds) << c.seconds;
    EXPECT_EQ(dateTimeOfSecondsSince1970(c.seconds), c.when) << c.seconds;
  }
}

}  // namespace
}  // namespace kt
