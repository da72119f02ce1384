/*
 * Turns the date text of a last call into an age in days. The text is split into three numbers,
 * these are checked against the calendar, and the difference of two day numbers gets the current
 * time of day added as a fraction. A failure at either of the first two steps gives no value, so a
 * caller can tell an unreadable date from an age of 0.
 */
#include "users/kill_last_call.h"

#include <array>

#include "common/day_number.h"

namespace kt {

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Three fields of one to four digits separated by "-" (or "/").
std::optional<std::array<int, 3>> dateFields(std::string_view text) {
  std::array<int, 3> fields{};
  std::array<std::size_t, 3> widths{};
  std::size_t field = 0;
  for (char c : text) {
    if (c == '-' || c == '/') {
      // Stopping at a third separator also keeps the index within the two arrays.
      if (++field == 3) return std::nullopt;
    } else if (isDigit(c) && widths[field] < 4) {
      fields[field] = fields[field] * 10 + (c - '0');
      ++widths[field];
    } else {
      return std::nullopt;
    }
  }
  if (field != 2 || widths[0] == 0 || widths[1] == 0 || widths[2] == 0) return std::nullopt;
  // A year may have one, two or four digits, so "12-21-193" is refused.
  if (widths[0] > 2 || widths[1] > 2 || widths[2] == 3) return std::nullopt;
  // Only short years go through fullYearOf; 1993 written in full stays as it is.
  if (widths[2] <= 2) fields[2] = fullYearOf(fields[2]);
  return fields;
}

// The month must be 1 to 12, as it indexes the table; the caller tests that first.
int daysInMonth(int year, int month) {
  static const int kDays[13] = {0, 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && isLeapYear(year) ? 29 : kDays[month];
}

}  // namespace

std::optional<double> daysSinceLastCall(std::string_view lastCallDate, const DateTime& now) {
  auto fields = dateFields(lastCallDate);
  if (!fields) return std::nullopt;
  auto [month, day, year] = *fields;
  if (month < 1 || month > 12 || day < 1 || day > daysInMonth(year, month)) return std::nullopt;
  double wholeDays = dayNumberOf(now.year, now.month, now.day) - dayNumberOf(year, month, day);
  // 16:05:09 is 57909 seconds, or about 0.67 of a day.
  double timeOfDay = (now.hour * 3600 + now.minute * 60 + now.second) / 86400.0;
  return wholeDays + timeOfDay;
}

}  // namespace kt
