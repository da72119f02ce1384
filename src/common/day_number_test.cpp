/*
 * Checks day numbers, the month tables and the date texts against fixed values. Known dates anchor
 * the absolute numbers, while differences between neighbouring dates check the leap days. Only the
 * test of today's date replaces the environment; the others depend on their arguments alone.
 */
#include "common/day_number.h"

#include <gtest/gtest.h>

#include "platform/fault_env.h"

namespace kt {
namespace {

TEST(DayNumber, FromDateTexts) {
  // The first two dates are adjacent across a year's end, so their numbers differ by one;
  // 01-01-0001 is the date on which all terms for earlier years are zero.
  const struct {
    const char* text;
    std::int32_t expected;
  } cases[] = {
      {"12-31-1992", 2448988},
      {"01-01-1993", 2448989},
      {"01-01-0001", 1721426},
      {"01-01-2000", 2451545},
      {"02-29-2024", 2460370},
  };
  for (const auto& c : cases) EXPECT_EQ(dayNumber(c.text), c.expected) << c.text;
}

TEST(DayNumber, LeapDaysFollowTheGregorianRule) {
  EXPECT_EQ(dayNumber("02-29-1992") - dayNumber("02-28-1992"), 1);
  EXPECT_EQ(dayNumber("03-01-1992") - dayNumber("02-29-1992"), 1);
  EXPECT_EQ(dayNumber("03-01-1900") - dayNumber("02-28-1900"), 1);  // 1900 is no leap year
  EXPECT_EQ(dayNumber("03-01-2000") - dayNumber("02-28-2000"), 2);  // 2000 is one
  // The distance between the two New Year's days is the length of 1992, a leap year.
  EXPECT_EQ(dayNumber("01-01-1993") - dayNumber("01-01-1992"), 366);
}

TEST(DayNumber, DayNumberOfMatchesTheTextForm) {
  EXPECT_EQ(dayNumberOf(1992, 12, 31), 2448988);
  EXPECT_EQ(dayNumberOf(1993, 1, 1), 2448989);
}

TEST(IsLeapYear, Table) {
  const struct {
    int year;
    // 1900 and 2100 divide by 100 but not by 400, so they are common years; 2000 and 2400 divide
    // by 400.
    bool leap;
  } cases[] = {{1900, false}, {1992, true}, {1993, false}, {2000, true}, {2024, true}, {2100, false}, {2400, true}};
  for (const auto& c : cases) EXPECT_EQ(isLeapYear(c.year), c.leap) << c.year;
}

TEST(MonthTables, AbbreviationsAndDaysBefore) {
  EXPECT_STREQ(kMonthAbbrev[1], "Jan");
  EXPECT_STREQ(kMonthAbbrev[9], "Sep");
  EXPECT_STREQ(kMonthAbbrev[12], "Dec");
  EXPECT_EQ(kDaysBeforeMonth[1], 0);
  // 59 is 31 + 28: the table leaves out the leap day, which dayNumberOf adds itself.
  EXPECT_EQ(kDaysBeforeMonth[3], 59);
  EXPECT_EQ(kDaysBeforeMonth[12], 334);
}

TEST(IsDateText, MonthInExactCaseAndDigitsInPlace) {
  const struct {
    // "anF" lies across "Jan" and "Feb" when the names are joined, so a search in one long string
    // of months would accept it; comparing whole names does not. The caller line shows that text
    // after the date is allowed.
    const char* text;
    bool expected;
  } cases[] = {
      {"05-Jan-93", true},
      {"31-Dec-99 23:59 Caller logged off", true},
      {"05-jan-93", false},
      {"05-anF-93", false},
      {"05-JAN-93", false},
      {"5-Jan-93", false},
      {"05 Jan 93", false},
      {"05-Jan-9", false},
      {"xx-Jan-93", false},
      {"", false},
  };
  for (const auto& c : cases) EXPECT_EQ(isDateText(c.text), c.expected) << c.text;
}

TEST(DateTexts, FixedWidthForms) {
  // Every part below ten needs its leading zero here; the second stamp has two digits in each of
  // these parts except the short year, 04.
  DateTime when{1993, 1, 5, 9, 4, 2};
  EXPECT_EQ(dateText(when), "01-05-1993");
  EXPECT_EQ(shortDateText(when), "05-Jan-93");
  EXPECT_EQ(timeText(when), "09:04:02");
  DateTime later{2004, 11, 23, 23, 59, 58};
  EXPECT_EQ(dateText(later), "11-23-2004");
  EXPECT_EQ(shortDateText(later), "23-Nov-04");
  EXPECT_EQ(timeText(later), "23:59:58");
}

TEST(FullYearOf, TwoDigitYearsSpan1980To2079) {
  const struct {
    // 79 and 80 are the two sides of the century change.
    int twoDigits, expected;
  } cases[] = {{80, 1980}, {99, 1999}, {0, 2000}, {5, 2005}, {79, 2079}};
  for (const auto& c : cases) EXPECT_EQ(fullYearOf(c.twoDigits), c.expected) << c.twoDigits;
}

TEST(TodayDayNumber, TakesTheEnvironmentsDate) {
  FaultInjectingEnv fixed(realEnv());
  // The last second of the day must still count as 1 January, whose number is 2448989.
  fixed.fixedNow = DateTime{1993, 1, 1, 23, 59, 59};
  ScopedEnv scoped(fixed);
  EXPECT_EQ(todayDayNumber(), 2448989);
}

}  // namespace
}  // namespace kt
