#pragma once
// Day numbers (Julian day numbers) and the BBS's date texts.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/env.h"

namespace kt {

// Index 1..12; index 0 is unused.
extern const char* const kMonthAbbrev[13];
extern const int kDaysBeforeMonth[13];

bool isLeapYear(int year);
// Julian day number of a date (1 January of the year 1 = 1721426).
std::int32_t dayNumberOf(int year, int month, int day);
// From a date text MM-DD-YYYY.
std::int32_t dayNumber(std::string_view dateText);
std::int32_t todayDayNumber();
// DD-Mon-YY with the month abbreviation in exact case.
bool isDateText(std::string_view text);

// MM-DD-YYYY, DD-Mon-YY and HH:MM:SS forms.
std::string dateText(const DateTime& when);
std::string shortDateText(const DateTime& when);
std::string timeText(const DateTime& when);

// Two-digit years of BBS records: 80..99 are 19yy, 00..79 are 20yy.
int fullYearOf(int twoDigitYear);

}  // namespace kt
