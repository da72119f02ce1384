/*
 * Converts between a calendar date with clock time and a count of seconds by way of whole days.
 * One direction adds the clock time to the days since 1970; the other splits the days off again
 * and works out year, month and day with integer arithmetic alone. Divisions of values that can be
 * negative round down, so times before 1970 convert too.
 */
#include "system/epoch_seconds.h"

#include "common/day_number.h"

namespace kt {

namespace {

const std::int32_t kFirstDay = dayNumberOf(1970, 1, 1);

// Rounds down for a positive divisor, where plain division would round toward 0: -1 second gives
// day -1 and leaves 86399 seconds, which is 23:59:59 on 31 December 1969.
std::int64_t floorDivide(std::int64_t value, std::int64_t divisor) {
  return value / divisor - ((value % divisor != 0 && value < 0) ? 1 : 0);
}

}  // namespace

std::int64_t secondsSince1970(const DateTime& when) {
  const std::int64_t days = dayNumberOf(when.year, when.month, when.day) - kFirstDay;
  return days * 86400 + when.hour * 3600 + when.minute * 60 + when.second;
}

DateTime dateTimeOfSecondsSince1970(std::int64_t seconds) {
  // Days since 1970 to a civil date (proleptic Gregorian calendar).
  const std::int64_t days = floorDivide(seconds, 86400);
  const std::int64_t ofDay = seconds - days * 86400;
  // Moves the start to 1 March of year 0. A leap day is then the last day of its year and does not
  // shift the months before it.
  const std::int64_t z = days + 719468;
  const std::int64_t era = floorDivide(z, 146097);
  const std::int64_t dayOfEra = z - era * 146097;
  // Takes the leap days out before dividing by 365. On the last day of a 400-year cycle, 146096 -
  // 100 + 4 - 1 = 145999, which gives year 399 and not 400.
  const std::int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
  const std::int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
  const std::int64_t monthIndex = (5 * dayOfYear + 2) / 153;
  DateTime when;
  when.day = static_cast<int>(dayOfYear - (153 * monthIndex + 2) / 5 + 1);
  // Index 0 is March, so 10 and 11 are January and February, which belong to the next calendar
  // year; the line below adds that 1.
  when.month = static_cast<int>(monthIndex < 10 ? monthIndex + 3 : monthIndex - 9);
  when.year = static_cast<int>(yearOfEra + era * 400 + (when.month <= 2 ? 1 : 0));
  when.hour = static_cast<int>(ofDay / 3600);
  when.minute = static_cast<int>(ofDay % 3600 / 60);
  when.second = static_cast<int>(ofDay % 60);
  return when;
}

}  // namespace kt
