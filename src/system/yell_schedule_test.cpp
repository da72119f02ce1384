/*
 * Pins the weekday arithmetic, the switching within a day, the splitting and checking of time
 * words, and the choice of day lines. Most cases put their times on Monday's line and ask for a
 * moment of Monday, 20 December 1993, so the other six lines stay empty.
 */
#include "system/yell_schedule.h"

#include <gtest/gtest.h>

namespace kt {
namespace {

// 20 December 1993 was a Monday.
DateTime mondayAt(int hour, int minute, int second = 0) { return {1993, 12, 20, hour, minute, second}; }

// Index 1 is Monday, as weekdayOf counts from Sunday.
std::array<std::string, 7> withMonday(const std::string& monday) {
  std::array<std::string, 7> days;
  days[1] = monday;
  return days;
}

// Covers both ends of the range, 0 and 6, and a leap day in a century year.
TEST(YellScheduleTest, FindsTheWeekdayOfADate) {
  EXPECT_EQ(weekdayOf({1993, 12, 19}), 0);  // Sunday
  EXPECT_EQ(weekdayOf({1993, 12, 20}), 1);
  EXPECT_EQ(weekdayOf({1993, 12, 25}), 6);
  EXPECT_EQ(weekdayOf({2000, 2, 29}), 2);
  EXPECT_EQ(weekdayOf({2024, 1, 1}), 1);
}

TEST(YellScheduleTest, EveryTimeEarlierThanTheCurrentMinuteSwitchesYellOver) {
  // Four times make yell on after an odd number of them and off after an even one: at 18:00 three
  // have passed, at 22:00 still three, at 23:00 all four.
  const auto days = withMonday("09:00 12:00 13:00 22:00");
  const struct {
    DateTime now;
    bool on;
  } cases[] = {
      {mondayAt(0, 0), false},
      {mondayAt(8, 59, 59), false},
      {mondayAt(9, 0, 0), false},  // a time counts only once it has passed
      {mondayAt(9, 0, 59), false},  // the whole minute gives one answer
      {mondayAt(9, 1), true},
      {mondayAt(10, 30), true},
      {mondayAt(12, 30), false},
      {mondayAt(18, 0), true},
      {mondayAt(22, 0), true},
      {mondayAt(23, 0), false},
      {mondayAt(23, 59, 59), false},
      {{1993, 12, 21, 10, 30, 0}, false},  // Tuesday's line is empty
  };
  for (const auto& c : cases) {
    const YellDecision decision = yellDecision(days, c.now);
    EXPECT_FALSE(decision.badTime);
    EXPECT_EQ(decision.on, c.on) << c.now.hour << ":" << c.now.minute << ":" << c.now.second << " day " << c.now.day;
  }
}

TEST(YellScheduleTest, WordsAreSeparatedByBlanksAndEmptyWordsAreNoTimes) {
  const struct {
    const char* monday;
    bool on;
  } cases[] = {
      {"09:00  12:00", false},   // two blanks: still two times
      {" 09:00 ", true},
      {"9:00", true},             // one hour digit
      {"09:00 08:00 07:00", true},  // out of order: the walk stops at 08:00
      {"", false},
      {"   ", false},
      {"24:00", false},
  };
  // At 12:30, minute 750, the three times in falling order have all passed and switch three times,
  // which leaves yell on. 24:00 is a valid time but lies at minute 1440, so it switches nothing.
  for (const auto& c : cases) {
    const YellDecision decision = yellDecision(withMonday(c.monday), mondayAt(12, 30));
    EXPECT_FALSE(decision.badTime) << c.monday;
    EXPECT_EQ(decision.on, c.on) << c.monday;
  }
}

TEST(YellScheduleTest, AWordThatIsNoTimeDecidesNothingAtAnyHour) {
  // The tab does not separate words, so "09:00\t12:00" is one word and too long for a time.
  for (const char* bad : {"9", "09.00", "09:0", "009:00", "25:00", "24:01", "12:60", "ab:cd", "09:00\t12:00"}) {
    for (int hour : {0, 12, 23}) {
      // The bad word stands between two good times. At hour 0 no time has passed, yet the word
      // must be reported, which holds only while the words are checked before the walk over the
      // times.
      const YellDecision decision = yellDecision(withMonday(std::string("08:00 ") + bad + " 23:30"), mondayAt(hour, 0));
      ASSERT_TRUE(decision.badTime) << bad;
      EXPECT_EQ(*decision.badTime, bad);
    }
  }
}

TEST(YellScheduleTest, TheFirstSevenLinesAfterTheCommentsAreTheDaysSundayFirst) {
  // The comment between "sun" and "mon" must not use up a day, and "more" comes after the seventh
  // and is ignored.
  const auto days = scheduleDayLines({"; yell schedule", "sun", ";", "mon", "tue", "wed", "thu", "fri", "sat", "more"});
  EXPECT_EQ(days, (std::array<std::string, 7>{"sun", "mon", "tue", "wed", "thu", "fri", "sat"}));
  // Days without a line stay empty, which means no times and yell off.
  const auto few = scheduleDayLines({"sun", "; monday's comment", "mon"});
  EXPECT_EQ(few, (std::array<std::string, 7>{"sun", "mon", "", "", "", "", ""}));
}

}  // namespace
}  // namespace kt
