/*
 * Checks daysSinceLastCall with a table of dates and clocks: one test for dates that give a
 * number, one for texts that must give none.
 */
#include "users/kill_last_call.h"

#include <gtest/gtest.h>

namespace kt {
namespace {

TEST(KillLastCall, DaysFromMidnightOfTheLastCallWithTheTimeAsFraction) {
  // Noon adds half a day to the whole days, so a call dated today is 0.5 days old and one dated
  // tomorrow is -0.5.
  const DateTime noon{1993, 12, 21, 12, 0, 0};
  const struct {
    const char* date;
    DateTime now;
    double days;
  } cases[] = {
      {"12-21-93", noon, 0.5},
      {"12-20-93", DateTime{1993, 12, 21, 0, 0, 0}, 1.0},
      {"12-20-93", DateTime{1993, 12, 21, 6, 0, 0}, 1.25},
      {"02-28-92", DateTime{1992, 3, 1, 0, 0, 0}, 2.0},  // 1992 is a leap year
      {"12-31-92", DateTime{1993, 1, 1, 0, 0, 0}, 1.0},
      {"01-01-80", DateTime{1980, 1, 2, 0, 0, 0}, 1.0},  // 80 is 1980
      {"01-01-00", DateTime{2000, 1, 2, 0, 0, 0}, 1.0},  // 00 is 2000
      {"1-2-93", DateTime{1993, 1, 3, 0, 0, 0}, 1.0},
      {"01-02-1993", DateTime{1993, 1, 3, 0, 0, 0}, 1.0},
      {"12-22-93", noon, -0.5},  // a call "tomorrow" lies in the future
  };
  for (const auto& c : cases) {
    auto days = daysSinceLastCall(c.date, c.now);
    ASSERT_TRUE(days.has_value()) << c.date;
    EXPECT_DOUBLE_EQ(*days, c.days) << c.date;
  }
}

TEST(KillLastCall, UnreadableDatesGiveNothing) {
  const DateTime now{1993, 12, 21, 12, 0, 0};
  // Each text breaks one rule. "02-29-93" is no date because 1993 is not a leap year, "12--93" has
  // an empty field, and " 12-21-93" fails at its leading blank. Slashes are accepted as
  // separators, so "12/32/93" fails only by its day.
  for (const char* date : {"", "12-21", "12-21-93-1", "13-01-93", "00-10-93", "02-30-93", "02-29-93", "12/32/93",
                           "ab-cd-ef", "12-21-193", " 12-21-93", "12--93"})
    EXPECT_FALSE(daysSinceLastCall(date, now).has_value()) << date;
}

}  // namespace
}  // namespace kt
