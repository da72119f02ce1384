#pragma once
// The weekly yell schedule: after its ";" comment lines, seven day lines,
// Sunday first; further lines are ignored. A day line lists times "hh:mm" in
// rising order, separated by blanks (an empty word from two blanks in a row is
// no time). Each day starts with yell off; every time of the day that has
// passed switches it over.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "platform/env.h"

namespace kt {

inline constexpr const char* kDayNames[7] = {"Sunday", "Monday", "Tuesday", "Wednesday",
                                             "Thursday", "Friday", "Saturday"};

// The day lines of a schedule file's lines; an absent day line is empty.
std::array<std::string, 7> scheduleDayLines(const std::vector<std::string>& lines);

// 0 Sunday .. 6 Saturday.
int weekdayOf(const DateTime& when);

struct YellDecision {
  bool on = false;
  std::optional<std::string> badTime;  // set: a word of the day line is no time; nothing decided
};

// Whether yell is on at `now` by the day line of its weekday. A time counts
// when it is earlier than the minute of `now`, so that the answer stays the
// same for a whole minute and a switch takes effect in the minute after its
// time ("09:00" has not passed at 09:00).
YellDecision yellDecision(const std::array<std::string, 7>& days, const DateTime& now);

}  // namespace kt
