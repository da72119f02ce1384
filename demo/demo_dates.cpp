/*
 * Finds calendar dates by counting in day numbers, so that month lengths and leap years need no
 * handling here.
 */
#include "demo_dates.h"

#include "common/day_number.h"

namespace kt::demo {

namespace {

std::string twoDigits(int value) { return std::string(1, char('0' + value / 10 % 10)) + char('0' + value % 10); }

}  // namespace

DateTime daysBefore(const DateTime& today, int daysAgo, int hour, int minute, int second) {
  std::int32_t target = dayNumberOf(today.year, today.month, today.day) - daysAgo;
  int year = today.year;
  while (dayNumberOf(year, 1, 1) > target) --year;
  // January 1 of the year found is not after the target, so this search ends by month 1. For
  // February 26 it stops at 2.
  int month = 12;
  while (dayNumberOf(year, month, 1) > target) --month;
  int day = target - dayNumberOf(year, month, 1) + 1;
  return DateTime{year, month, day, hour, minute, second};
}

std::string dateDaysAgo(const DateTime& today, int daysAgo) {
  const DateTime day = daysBefore(today, daysAgo);
  return twoDigits(day.month) + "-" + twoDigits(day.day) + "-" + twoDigits(day.year % 100);
}

}  // namespace kt::demo
