/*
 * Turns calendar dates into day numbers and formats or recognises the fixed-width date texts. A
 * date text is cut into fields by position and today's date comes from env(); both then go through
 * dayNumberOf, which adds up whole years, months and days. Damaged fields give some number rather
 * than an error, so a caller that must know whether a text is a date has to check it first.
 */
#include "common/day_number.h"

#include <string>

namespace kt {

const char* const kMonthAbbrev[13] = {"",    "Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                      "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
const int kDaysBeforeMonth[13] = {0, 0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};

namespace {

// Division rounding towards minus infinity, as the day-number formula needs for
// years before 1.
std::int64_t floorDiv(std::int64_t a, std::int64_t b) {
  std::int64_t q = a / b;
  // C++ division rounds towards zero, which is one too high for a negative quotient with a
  // remainder: -1 / 4 gives 0 and becomes -1 here.
  if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
  return q;
}

// The leading decimal digits of a field, as BASIC's VAL reads them (0 when none).
int fieldValue(std::string_view text, std::size_t pos, std::size_t length) {
  int value = 0;
  // substr throws when the position lies beyond the end, so a text too short for the field gives 0
  // instead.
  if (pos >= text.size()) return 0;
  std::string_view field = text.substr(pos, length);
  std::size_t i = 0;
  while (i < field.size() && field[i] == ' ') ++i;
  // Reading stops at the first character that is no digit: "5-" gives 5.
  for (; i < field.size() && field[i] >= '0' && field[i] <= '9'; ++i) value = value * 10 + (field[i] - '0');
  return value;
}

std::string twoDigits(int value) {
  std::string text = std::to_string(value);
  return text.size() < 2 ? "0" + text : text;
}

const char* monthName(int month) { return (month >= 1 && month <= 12) ? kMonthAbbrev[month] : "???"; }

}  // namespace

bool isLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

std::int32_t dayNumberOf(int year, int month, int day) {
  std::int64_t y = static_cast<std::int64_t>(year) - 1;
  // A month outside 1..12 (a damaged date) counts no days before it.
  int before = (month >= 1 && month <= 12) ? kDaysBeforeMonth[month] : 0;
  // For 1 January 1993, y is 1992: 727080 + 498 - 19 + 4 + 0 + 0 + 1 + 1721425 = 2448989. The
  // month table is that of a common year, so the leap day is added from March on.
  std::int64_t n = 365 * y + floorDiv(y, 4) - floorDiv(y, 100) + floorDiv(y, 400) + before +
                   ((month > 2 && isLeapYear(year)) ? 1 : 0) + day + 1721425;
  return static_cast<std::int32_t>(n);
}

std::int32_t dayNumber(std::string_view dateText) {
  return dayNumberOf(fieldValue(dateText, 6, 4), fieldValue(dateText, 0, 2), fieldValue(dateText, 3, 2));
}

std::int32_t todayDayNumber() {
  // One reading of the clock supplies year, month and day, so midnight cannot fall between them.
  DateTime now = env().now();
  return dayNumberOf(now.year, now.month, now.day);
}

bool isDateText(std::string_view text) {
  // The length check keeps the fixed indexes below in range. Nothing after the ninth character is
  // looked at, so a log line that starts with a date passes.
  if (text.size() < 9) return false;
  auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
  if (text[2] != '-' || text[6] != '-') return false;
  if (!isDigit(text[0]) || !isDigit(text[1]) || !isDigit(text[7]) || !isDigit(text[8])) return false;
  std::string_view month = text.substr(3, 3);
  for (int m = 1; m <= 12; ++m)
    if (month == kMonthAbbrev[m]) return true;
  return false;
}

std::string dateText(const DateTime& when) {
  std::string year = std::to_string(when.year);
  if (year.size() < 4) year.insert(0, 4 - year.size(), '0');
  return twoDigits(when.month) + "-" + twoDigits(when.day) + "-" + year;
}

std::string shortDateText(const DateTime& when) {
  // The remainder of a negative year is negative; adding 100 brings it back to 0..99, so -1 gives
  // 99.
  return twoDigits(when.day) + "-" + monthName(when.month) + "-" + twoDigits(((when.year % 100) + 100) % 100);
}

std::string timeText(const DateTime& when) {
  return twoDigits(when.hour) + ":" + twoDigits(when.minute) + ":" + twoDigits(when.second);
}

int fullYearOf(int twoDigitYear) {
  if (twoDigitYear >= 80 && twoDigitYear <= 99) return 1900 + twoDigitYear;
  if (twoDigitYear >= 0 && twoDigitYear <= 79) return 2000 + twoDigitYear;
  return twoDigitYear;  // already a full year (or no year at all)
}

}  // namespace kt
