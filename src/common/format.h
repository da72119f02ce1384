#pragma once
// Text forms of numbers and dates used by every report.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/env.h"

namespace kt {

// A leading blank for a value >= 0, "-" for a negative one, then the digits.
std::string defaultNumberText(std::int64_t value);

// Number masks: "#" digit shown when significant, "0" digit always shown, ","
// groups the integer digits in threes, "." starts the decimals (rounded).
// No padding to the mask's width; a negative value gets a leading "-".
// Reals are rounded half away from zero; a value that would show no digit
// at all (zero under a mask of only "#") shows "0", and a value that rounds to
// zero gets no "-".
std::string formatNumber(double value, std::string_view mask);
std::string formatNumber(std::int64_t value, std::string_view mask);
// formatNumber(value, mask) appended to `to`.
void appendFormattedNumber(std::string& to, std::int64_t value, std::string_view mask);
inline std::string formatNumber(int value, std::string_view mask) {
  return formatNumber(static_cast<std::int64_t>(value), mask);
}

// Date masks: dddd ddd dd d mmm mm (minutes after an hour element) yyyy yy hh h
// ss am/pm; other characters stand for themselves.
std::string formatDate(const DateTime& when, std::string_view mask);

// Seconds from `from` to `to` (local times).
std::int64_t secondsBetween(const DateTime& from, const DateTime& to);
// An elapsed time with a time mask ("hh:mm:ss"), counted modulo one day.
std::string formatElapsed(std::int64_t seconds, std::string_view mask);

}  // namespace kt
