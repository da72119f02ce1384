/*
 * Checks the number, date and elapsed-time formatting against tables of inputs and their exact
 * expected text. A loop runs each row of a table and adds the value or the mask to the failure
 * message, so a new case usually needs only a new row. Whole numbers go through both the call that
 * returns a string and the one that appends, and the two must agree. The tests share no state and
 * can run in any order.
 */
#include "common/format.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace kt {
namespace {

TEST(DefaultNumberText, BlankBeforeNonNegativeMinusBeforeNegative) {
  EXPECT_EQ(defaultNumberText(0), " 0");
  EXPECT_EQ(defaultNumberText(1234567), " 1234567");
  EXPECT_EQ(defaultNumberText(-42), "-42");
  // The smallest 64-bit value has no positive counterpart in its own type, so code that simply
  // negates it would overflow. All 19 digits must still come out.
  EXPECT_EQ(defaultNumberText(std::numeric_limits<std::int64_t>::min()), "-9223372036854775808");
}

// The mask is kept as a C string so that the same field converts to a string_view for formatNumber
// and to a NumberMask for appendFormattedNumber.
struct IntegerCase {
  std::int64_t value;
  const char* mask;
  const char* expected;
};

TEST(FormatNumber, IntegerValuesUnderEveryMask) {
  // How NumberMask reads some of these: "0,000" has its first "0" at position 0 of 4, so at least
  // 4 digits show and 12 becomes "0,012". "##,###0" forces one digit, and its comma only turns
  // grouping on, so 12345 is still split in threes. "#.0#" has two decimals with one forced, so -2
  // keeps one zero, while "#.##" forces none and 7 loses its point too. The two longest masks
  // force 28 digits and 20 decimals, beyond the 24 and 16 that NumberText has room for.
  const IntegerCase cases[] = {
      // Only "#" positions: significant digits only; zero still shows one "0".
      {5, "##", "5"},
      {0, "##", "0"},
      {12345, "##", "12345"},  // wider than the mask: all digits
      {-7, "###", "-7"},
      {0, "###", "0"},
      {1234, "####", "1234"},
      {0, "#####", "0"},
      {123456, "######", "123456"},
      {-1234567, "#######", "-1234567"},
      // A final "0" always shows a digit.
      {0, "####0", "0"},
      {42, "#####0", "42"},
      {-3, "#####0", "-3"},
      // Grouping in threes, wherever the "," stands among the integer positions.
      {12345, "##,###", "12,345"},
      {999, "##,###", "999"},
      {0, "##,###", "0"},
      {1234567, "##,###", "1,234,567"},
      {123456, "###,###", "123,456"},
      {1234567, "#,###,###", "1,234,567"},
      {123456789, "###,###,###", "123,456,789"},
      {1234567890, "#,###,###,###", "1,234,567,890"},
      {0, "##,##0", "0"},
      {1000, "##,##0", "1,000"},
      {-1234, "###,##0", "-1,234"},
      {12345, "##,###0", "12,345"},
      {1234567, "###,###0", "1,234,567"},
      {100, "##,###,##0", "100"},
      {2147483647, "#,###,###0", "2,147,483,647"},
      {1234567890123, "#,###,###,##0", "1,234,567,890,123"},
      {-1000000, "###,###,###0", "-1,000,000"},
      {0, "##,###,###,###0", "0"},
      {123456789012345, "###,###,###,###0", "123,456,789,012,345"},
      {std::numeric_limits<std::int64_t>::min(), "##", "-9223372036854775808"},
      // Decimals of an integer value.
      {3, "###0.#0", "3.00"},
      {-12, "###0.#0", "-12.00"},
      {12345, "###0.#0", "12345.00"},
      {0, "#.0", ".0"},
      {-2, "#.0#", "-2.0"},
      {7, "#.##", "7"},
      // Leading "0" positions pad with zeros, grouped too.
      {5, "00##", "0005"},
      {12, "0,000", "0,012"},
      {7, "0000000000000000000000000000", "0000000000000000000000000007"},  // more forced digits than a 64-bit number has
      {3, "#.00000000000000000000", "3.00000000000000000000"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(formatNumber(c.value, c.mask), c.expected) << c.value << " with " << c.mask;
    // Starting from a text that is not empty shows that appending keeps what is already there.
    std::string row = "Row ";
    appendFormattedNumber(row, c.value, c.mask);
    EXPECT_EQ(row, std::string("Row ") + c.expected) << c.value << " with " << c.mask;
  }
}

// An int converts equally well to double and to int64, so without the overload for int these calls
// would be ambiguous and would not compile.
TEST(FormatNumber, IntOverloadMatchesInt64) {
  EXPECT_EQ(formatNumber(12345, "##,###"), "12,345");
  EXPECT_EQ(formatNumber(-5, "#####0"), "-5");
}

struct RealCase {
  double value;
  const char* mask;
  const char* expected;
};

TEST(FormatNumber, RealValuesAreRoundedHalfAwayFromZero) {
  const RealCase cases[] = {
      {3.1, "###0.#0", "3.10"},
      {12.25, "###0.#0", "12.25"},
      {12.255, "###0.#0", "12.26"},
      {2.675, "###0.#0", "2.68"},  // as written, not as the binary value falls
      {0.0, "###0.#0", "0.00"},
      {0.004, "###0.#0", "0.00"},
      {-0.004, "###0.#0", "0.00"},  // no "-" on a value that rounds to zero
      {-1.5, "###0.#0", "-1.50"},
      {1234.5, "###0.#0", "1234.50"},
      {9.999, "###0.#0", "10.00"},
      {0.995, "###0.#0", "1.00"},
      {2.5, "##", "3"},
      {-2.5, "##", "-3"},
      {0.4, "##", "0"},
      {-0.4, "##", "0"},
      {1234567.6, "#,###,###", "1,234,568"},
      {123456.7, "##,##0", "123,457"},
      {999.5, "##,##0", "1,000"},
      {1e15, "###,###,###,###0", "1,000,000,000,000,000"},
      {-98765.4321, "###,###0", "-98,765"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(formatNumber(c.value, c.mask), c.expected) << c.value << " with " << c.mask;
}

struct DateCase {
  // Filled in the order year, month, day, hour, minute, second.
  DateTime when;
  const char* mask;
  const char* expected;
};

// The moments are picked for their edges: hour 0 and hour 12 for the twelve-hour clock, a
// one-digit hour to tell "h" from "hh", and a leap day for the weekday. In "mm/dd/yy hh:mm" the
// first "mm" is the month 07 and the second, after the hour, the minute 04. An "am/pm" at the end
// of a mask changes the hour before it: 13 shows as "13" without it and as "1" or "01" with it.
TEST(FormatDate, EveryMaskInUse) {
  const DateTime tuesdayAfterMidnight{1993, 1, 5, 0, 30, 7};
  const DateTime leapDayAfternoon{2024, 2, 29, 13, 5, 9};
  const DateTime noon{1999, 12, 31, 12, 0, 0};
  const DateTime sundayMorning{2000, 7, 9, 9, 4, 2};
  const DateCase cases[] = {
      {tuesdayAfterMidnight, "dddd dd mmm yyyy hh:mm am/pm", "Tuesday 05 Jan 1993 12:30 am"},
      {leapDayAfternoon, "dddd dd mmm yyyy hh:mm am/pm", "Thursday 29 Feb 2024 01:05 pm"},
      {noon, "dddd dd mmm yyyy hh:mm am/pm", "Friday 31 Dec 1999 12:00 pm"},
      {sundayMorning, "dddd dd mmm yyyy hh:mm am/pm", "Sunday 09 Jul 2000 09:04 am"},
      {tuesdayAfterMidnight, "hh:mm:ss", "00:30:07"},
      {leapDayAfternoon, "hh:mm:ss", "13:05:09"},
      {leapDayAfternoon, "hh:mm", "13:05"},
      {sundayMorning, "h:mm:ss", "9:04:02"},
      {leapDayAfternoon, "h:mm:ss", "13:05:09"},
      {tuesdayAfterMidnight, "h:mm:ss am/pm", "12:30:07 am"},
      {leapDayAfternoon, "h:mm:ss am/pm", "1:05:09 pm"},
      {noon, "h:mm:ss am/pm", "12:00:00 pm"},
      {sundayMorning, "h:mm:ss am/pm", "9:04:02 am"},
      {leapDayAfternoon, "dddd", "Thursday"},
      {sundayMorning, "d mmm yyyy", "9 Jul 2000"},
      {noon, "d mmm yyyy", "31 Dec 1999"},
      {sundayMorning, "dd mmm yyyy", "09 Jul 2000"},
      {tuesdayAfterMidnight, "dd-mmm-yyyy", "05-Jan-1993"},
      {sundayMorning, "dd-mmm-yy", "09-Jul-00"},
      {tuesdayAfterMidnight, "ddd dd mmm yy", "Tue 05 Jan 93"},
      {sundayMorning, "ddd dd mmm yy", "Sun 09 Jul 00"},
      {leapDayAfternoon, "dd mmm yy  hh:mm:ss", "29 Feb 24  13:05:09"},
      {sundayMorning, "dd mmm hh:mm:ss", "09 Jul 09:04:02"},
      {leapDayAfternoon, "dd-mmm-yy hh:mm", "29-Feb-24 13:05"},
      {sundayMorning, "mm/dd/yy hh:mm", "07/09/00 09:04"},
      {leapDayAfternoon, "yy-mm-dd", "24-02-29"},
      {tuesdayAfterMidnight, "mm-dd-yy", "01-05-93"},
  };
  for (const auto& c : cases) EXPECT_EQ(formatDate(c.when, c.mask), c.expected) << c.mask;
}

// Hours 0 and 12 both show as 12, and from 13 on 12 is taken off. The half of the day changes at
// 12, not at 13.
TEST(FormatDate, TwelveHourClockAroundNoonAndMidnight) {
  const struct {
    int hour;
    const char* expected;
  } cases[] = {{0, "12:00 am"}, {1, "01:00 am"}, {11, "11:00 am"}, {12, "12:00 pm"}, {13, "01:00 pm"}, {23, "11:00 pm"}};
  for (const auto& c : cases)
    EXPECT_EQ(formatDate(DateTime{2001, 6, 1, c.hour, 0, 0}, "hh:mm am/pm"), c.expected) << c.hour;
}

// Here "mm" follows the day and not an hour, so it is month 03 and not minute 06. The fields of
// the date all differ, so a mix-up between them would show.
TEST(FormatDate, LiteralCharactersStandForThemselves) {
  EXPECT_EQ(formatDate(DateTime{1995, 3, 4, 5, 6, 7}, "[dd.mm.yyyy]"), "[04.03.1995]");
  EXPECT_EQ(formatDate(DateTime{1995, 3, 4, 5, 6, 7}, ""), "");
}

TEST(SecondsBetween, CountsAcrossMidnightMonthsAndYears) {
  EXPECT_EQ(secondsBetween(DateTime{1999, 12, 31, 23, 59, 58}, DateTime{2000, 1, 1, 0, 0, 3}), 5);
  // 2024 is a leap year, so 29 February lies between the two noons and the gap is two days. In a
  // common year it would be one.
  EXPECT_EQ(secondsBetween(DateTime{2024, 2, 28, 12, 0, 0}, DateTime{2024, 3, 1, 12, 0, 0}), 2 * 86400);
  // The result is signed: an end before the start gives a negative count, not its absolute value.
  EXPECT_EQ(secondsBetween(DateTime{2024, 3, 1, 0, 0, 10}, DateTime{2024, 3, 1, 0, 0, 0}), -10);
}

// 3661 seconds are 1 hour, 1 minute and 1 second. 86399 is the last value before the clock wraps,
// and a full day on top of 3661 leaves the text unchanged.
TEST(FormatElapsed, ShowsHoursMinutesSecondsModuloOneDay) {
  const struct {
    std::int64_t seconds;
    const char* expected;
  } cases[] = {{0, "00:00:00"}, {2, "00:00:02"}, {3661, "01:01:01"}, {86399, "23:59:59"}, {86400 + 3661, "01:01:01"}};
  for (const auto& c : cases) EXPECT_EQ(formatElapsed(c.seconds, "hh:mm:ss"), c.expected) << c.seconds;
}

}  // namespace
}  // namespace kt
