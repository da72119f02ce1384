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
// What a number mask asks for, read once for many numbers (a report column).
struct NumberMask {
  int minIntegerDigits = 0;  // digit positions from the first "0" up to the "."
  bool grouping = false;     // a "," among the integer positions
  int decimals = 0;          // digit positions after the "."
  int forcedDecimals = 0;    // decimals up to the last "0" after the "."
  bool hasPoint = false;

  constexpr NumberMask(std::string_view mask) {  // NOLINT: a mask text stands for its reading
    int integerPositions = 0;
    int firstForced = -1;
    for (char c : mask) {
      if (c == '.') {
        if (hasPoint) break;  // a second point ends the mask
        hasPoint = true;
      } else if (!hasPoint) {
        if (c == ',') grouping = true;
        if (c == '#' || c == '0') {
          if (c == '0' && firstForced < 0) firstForced = integerPositions;
          ++integerPositions;
        }
      } else if (c == '#' || c == '0') {
        ++decimals;
        if (c == '0') forcedDecimals = decimals;
      }
    }
    if (firstForced >= 0) minIntegerDigits = integerPositions - firstForced;
  }
  constexpr NumberMask(const char* mask) : NumberMask(std::string_view(mask)) {}  // NOLINT
};

// Room for the text of a whole number under a mask.
struct NumberText {
  static constexpr int kMostDigits = 24;  // forced digits; a mask forcing more uses `longer`
  static constexpr int kMostDecimals = 16;
  char bytes[kMostDigits + kMostDigits / 3 + kMostDecimals + 4];
  std::string longer;
};
// formatNumber(value, mask), in `room`, with blanks in front up to `width`
// as far as the room holds them (a table cell; a caller pads a wider one).
std::string_view formatWholeNumber(NumberText& room, std::int64_t value, const NumberMask& mask, std::size_t width = 0);
// formatNumber(value, mask) appended to `to`.
void appendFormattedNumber(std::string& to, std::int64_t value, const NumberMask& mask);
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
