/*
 * Turns the date at the start of a log line into an age by subtracting day numbers and adding the
 * part of today that has passed.
 */
#include "system/log_line_age.h"

#include "common/day_number.h"

namespace kt {

namespace {

// Reads the first two characters unchecked; the caller tests the line with isDateText first.
int twoDigits(std::string_view text) { return (text[0] - '0') * 10 + (text[1] - '0'); }

int monthOf(std::string_view abbreviation) {
  for (int month = 1; month <= 12; ++month)
    if (abbreviation == kMonthAbbrev[month]) return month;
  return 0;
}

}  // namespace

std::optional<double> logLineAgeInDays(std::string_view line, const DateTime& now) {
  if (!isDateText(line)) return std::nullopt;
  const int day = twoDigits(line.substr(0, 2));
  const int month = monthOf(line.substr(3, 3));
  const int year = fullYearOf(twoDigits(line.substr(7, 2)));
  const double secondsToday = now.hour * 3600.0 + now.minute * 60.0 + now.second;
  // With a line of 20-Dec-93 and now 21-Dec-93 16:05 this is 1 + 57900 / 86400, about 1.67.
  return static_cast<double>(dayNumberOf(now.year, now.month, now.day) - dayNumberOf(year, month, day)) +
         secondsToday / 86400.0;
}

}  // namespace kt
