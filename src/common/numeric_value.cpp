/*
 * Reads numbers out of argument text. One scan finds how long the number at the start is;
 * numericValue converts just that stretch, and isNumberText checks that it covers the whole text.
 */
#include "common/numeric_value.h"

#include <cmath>
#include <cstddef>

namespace kt {

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Length of the number at the start of `text` (0 when there is none).
std::size_t numberLength(std::string_view text) {
  std::size_t i = 0;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  std::size_t digits = 0;
  while (i < text.size() && isDigit(text[i])) ++i, ++digits;
  if (i < text.size() && text[i] == '.') {
    ++i;
    while (i < text.size() && isDigit(text[i])) ++i, ++digits;
  }
  // A sign or a point without digits is no number, so "-" and "." give 0 here.
  return digits == 0 ? 0 : i;
}

std::string_view withoutLeadingBlanks(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  return text;
}

}  // namespace

double numericValue(std::string_view text) {
  text = withoutLeadingBlanks(text);
  std::size_t length = numberLength(text);
  if (length == 0) return 0;
  double value = 0;
  double scale = 0;  // 0 while in the integer digits
  bool negative = false;
  for (char c : text.substr(0, length)) {
    if (c == '-') negative = true;
    else if (c == '.') scale = 1;
    else if (isDigit(c)) {
      // For "2.5" the 2 makes value 2, the point sets scale to 1, and the 5 is added times 0.1.
      if (scale == 0) value = value * 10 + (c - '0');
      else value += (c - '0') * (scale /= 10);
    }
  }
  return negative ? -value : value;
}

bool isNumberText(std::string_view text) {
  text = withoutLeadingBlanks(text);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return !text.empty() && numberLength(text) == text.size();
}

// nearbyint follows the current rounding mode; halves go to even under the default one.
double roundedValue(double value) { return std::nearbyint(value); }

}  // namespace kt
