#include "common/format.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "common/day_number.h"

namespace kt {

namespace {

std::uint64_t magnitudeOf(std::int64_t value) {
  // Negating in unsigned arithmetic keeps the most negative value exact.
  return value < 0 ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
}

std::string groupInThrees(const std::string& digits) {
  std::string result;
  std::size_t lead = digits.size() % 3;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    if (i != 0 && (i % 3) == lead) result += ',';
    result += digits[i];
  }
  return result;
}

// Builds the text from a rounded value given as integer digits and exactly
// mask.decimals fraction digits.
std::string assemble(bool negative, std::string integerDigits, std::string fraction, const NumberMask& mask) {
  // Trailing "#" decimals show only digits that are significant.
  while (static_cast<int>(fraction.size()) > mask.forcedDecimals && !fraction.empty() && fraction.back() == '0')
    fraction.pop_back();

  // Integer digits beyond the forced positions show only when significant.
  std::size_t firstSignificant = integerDigits.find_first_not_of('0');
  std::string shown = firstSignificant == std::string::npos ? std::string() : integerDigits.substr(firstSignificant);
  if (static_cast<int>(shown.size()) < mask.minIntegerDigits)
    shown.insert(0, static_cast<std::size_t>(mask.minIntegerDigits) - shown.size(), '0');
  if (mask.grouping) shown = groupInThrees(shown);

  bool isZero = integerDigits.find_first_not_of('0') == std::string::npos &&
                fraction.find_first_not_of('0') == std::string::npos;
  std::string text = shown;
  if (!fraction.empty()) text += "." + fraction;
  // A value that shows no digit at all (zero under a mask of only "#") is
  // shown as "0", so that a report column never comes out empty.
  if (text.empty()) text = "0";
  if (negative && !isZero) text.insert(0, "-");
  return text;
}

// Decimal digits of |value| rounded half away from zero to `decimals` places:
// integer digits and exactly `decimals` fraction digits.
void roundedDigits(double magnitude, int decimals, std::string& integerDigits, std::string& fraction) {
  if (!std::isfinite(magnitude)) magnitude = 0;
  if (magnitude >= 1e15) {
    // Beyond the digits a double holds reliably: its exact integer value.
    char buffer[400];
    std::snprintf(buffer, sizeof buffer, "%.0f", magnitude);
    integerDigits = buffer;
    fraction.assign(static_cast<std::size_t>(decimals), '0');
    return;
  }
  // Fifteen significant digits recover the decimal value as it was written
  // (2.675 and not 2.67499999...), then the rounding is done in decimal.
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.14e", magnitude);
  std::string text(buffer);
  std::size_t ePos = text.find('e');
  int exponent = std::stoi(text.substr(ePos + 1));
  std::string mantissa = text.substr(0, 1) + text.substr(2, ePos - 2);  // 15 digits, point after the first

  // digits[i] has the place value 10^(exponent - i); lay them out as a fixed
  // number with `decimals` fraction digits plus one guard digit.
  int integerCount = exponent + 1;  // may be <= 0
  std::string fixed;                // integer digits then decimals + 1 digits
  int totalFraction = decimals + 1;
  if (integerCount <= 0) {
    fixed = "0";
    std::string frac(static_cast<std::size_t>(-integerCount), '0');
    frac += mantissa;
    frac.resize(static_cast<std::size_t>(totalFraction), '0');
    fixed += frac;
    integerCount = 1;
  } else {
    std::string all = mantissa;
    if (static_cast<int>(all.size()) < integerCount + totalFraction)
      all.resize(static_cast<std::size_t>(integerCount + totalFraction), '0');
    fixed = all.substr(0, static_cast<std::size_t>(integerCount + totalFraction));
  }
  bool roundUp = fixed.back() >= '5';
  fixed.pop_back();
  if (roundUp) {
    int i = static_cast<int>(fixed.size()) - 1;
    while (i >= 0 && fixed[static_cast<std::size_t>(i)] == '9') fixed[static_cast<std::size_t>(i--)] = '0';
    if (i >= 0) {
      ++fixed[static_cast<std::size_t>(i)];
    } else {
      fixed.insert(0, "1");
      ++integerCount;
    }
  }
  integerDigits = fixed.substr(0, static_cast<std::size_t>(integerCount));
  fraction = fixed.substr(static_cast<std::size_t>(integerCount));
}

}  // namespace

std::string defaultNumberText(std::int64_t value) {
  return (value < 0 ? "-" : " ") + std::to_string(magnitudeOf(value));
}

std::string formatNumber(double value, std::string_view mask) {
  const NumberMask m(mask);
  std::string integerDigits, fraction;
  roundedDigits(std::fabs(value), m.decimals, integerDigits, fraction);
  return assemble(value < 0, integerDigits, fraction, m);
}

std::string formatNumber(std::int64_t value, std::string_view mask) {
  std::string text;
  appendFormattedNumber(text, value, NumberMask(mask));
  return text;
}

std::string_view formatWholeNumber(NumberText& room, std::int64_t value, const NumberMask& m, std::size_t width) {
  // What assemble() makes of a whole number, built from the right (a ","
  // before each group of three) without a temporary text: the reports format
  // several numbers for each of thousands of users.
  if (m.minIntegerDigits > NumberText::kMostDigits || m.forcedDecimals > NumberText::kMostDecimals) {
    room.longer = assemble(value < 0, std::to_string(magnitudeOf(value)), std::string(static_cast<std::size_t>(m.decimals), '0'), m);
    if (room.longer.size() < width) room.longer.insert(0, width - room.longer.size(), ' ');
    return room.longer;
  }
  char* const end = room.bytes + sizeof room.bytes;
  char* first = end - (m.forcedDecimals > 0 ? m.forcedDecimals + 1 : 0);
  if (m.forcedDecimals > 0) {
    *first = '.';
    std::fill(first + 1, end, '0');
  }
  char digits[20];  // of the magnitude; none for zero
  const std::uint64_t magnitude = magnitudeOf(value);
  const int digitCount = magnitude == 0 ? 0 : static_cast<int>(std::to_chars(digits, digits + sizeof digits, magnitude).ptr - digits);
  const int shown = std::max(digitCount, m.minIntegerDigits);
  if (!m.grouping) {
    first -= shown;
    std::fill(first, first + (shown - digitCount), '0');
    std::copy(digits, digits + digitCount, first + (shown - digitCount));
  } else {
    int untilComma = 3;
    for (int i = 1; i <= shown; ++i) {
      if (untilComma-- == 0) {
        *--first = ',';
        untilComma = 2;
      }
      *--first = i <= digitCount ? digits[digitCount - i] : '0';
    }
  }
  if (first == end) *--first = '0';  // no digit at all
  if (value < 0) *--first = '-';
  // Blanks in front up to `width`, as far as the room goes.
  const std::size_t wanted = std::min<std::size_t>(width, sizeof room.bytes);
  while (static_cast<std::size_t>(end - first) < wanted) *--first = ' ';
  return std::string_view(first, static_cast<std::size_t>(end - first));
}

void appendFormattedNumber(std::string& to, std::int64_t value, const NumberMask& mask) {
  NumberText room;
  to.append(formatWholeNumber(room, value, mask));
}

namespace {

constexpr const char* kWeekdays[7] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};

std::string twoDigits(int value) {
  std::string text = std::to_string(value < 0 ? -value : value);
  if (text.size() < 2) text.insert(0, "0");
  return text;
}

char lowerOf(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c; }

bool lowerStartsWith(std::string_view text, std::size_t pos, std::string_view word) {
  if (pos + word.size() > text.size()) return false;
  for (std::size_t i = 0; i < word.size(); ++i)
    if (lowerOf(text[pos + i]) != word[i]) return false;
  return true;
}

// A mask split into elements and literal characters.
enum class Element { kLiteral, kWeekdayLong, kWeekdayShort, kDay2, kDay1, kMonthName, kMonth2, kMonth1,
                     kYear4, kYear2, kHour2, kHour1, kSecond2, kSecond1, kAmPm };

struct Token {
  Element element;
  std::string text;  // the mask's characters for this token
};

std::vector<Token> tokenize(std::string_view mask) {
  static constexpr struct {
    std::string_view word;
    Element element;
  } kElements[] = {
      {"am/pm", Element::kAmPm},   {"dddd", Element::kWeekdayLong}, {"ddd", Element::kWeekdayShort},
      {"dd", Element::kDay2},      {"d", Element::kDay1},           {"mmm", Element::kMonthName},
      {"mm", Element::kMonth2},    {"m", Element::kMonth1},         {"yyyy", Element::kYear4},
      {"yy", Element::kYear2},     {"hh", Element::kHour2},         {"h", Element::kHour1},
      {"ss", Element::kSecond2},   {"s", Element::kSecond1},
  };
  std::vector<Token> tokens;
  std::size_t pos = 0;
  while (pos < mask.size()) {
    bool matched = false;
    for (const auto& e : kElements) {
      if (lowerStartsWith(mask, pos, e.word)) {
        tokens.push_back({e.element, std::string(mask.substr(pos, e.word.size()))});
        pos += e.word.size();
        matched = true;
        break;
      }
    }
    if (!matched) tokens.push_back({Element::kLiteral, std::string(1, mask[pos++])});
  }
  return tokens;
}

bool isHour(Element e) { return e == Element::kHour1 || e == Element::kHour2; }
bool isSecond(Element e) { return e == Element::kSecond1 || e == Element::kSecond2; }

// "mm" means minutes directly after an hour element ("hh:mm"), and also
// directly before a seconds element ("mm:ss"); literals between do not count.
bool meansMinutes(const std::vector<Token>& tokens, std::size_t index) {
  for (std::size_t i = index; i-- > 0;) {
    if (tokens[i].element == Element::kLiteral) continue;
    if (isHour(tokens[i].element)) return true;
    break;
  }
  for (std::size_t i = index + 1; i < tokens.size(); ++i) {
    if (tokens[i].element == Element::kLiteral) continue;
    return isSecond(tokens[i].element);
  }
  return false;
}

}  // namespace

std::string formatDate(const DateTime& when, std::string_view mask) {
  std::vector<Token> tokens = tokenize(mask);
  bool twelveHour = false;
  for (const Token& t : tokens)
    if (t.element == Element::kAmPm) twelveHour = true;
  int hour = when.hour;
  if (twelveHour) {
    hour %= 12;
    if (hour == 0) hour = 12;
  }
  int month = (when.month >= 1 && when.month <= 12) ? when.month : 0;

  std::string result;
  for (std::size_t i = 0; i < tokens.size(); ++i) {
    const Token& t = tokens[i];
    switch (t.element) {
      case Element::kLiteral: result += t.text; break;
      case Element::kWeekdayLong:
      case Element::kWeekdayShort: {
        std::int64_t n = dayNumberOf(when.year, when.month, when.day);
        std::string name = kWeekdays[((n + 1) % 7 + 7) % 7];
        result += t.element == Element::kWeekdayLong ? name : name.substr(0, 3);
        break;
      }
      case Element::kDay2: result += twoDigits(when.day); break;
      case Element::kDay1: result += std::to_string(when.day); break;
      case Element::kMonthName: result += kMonthAbbrev[month]; break;
      case Element::kMonth2:
      case Element::kMonth1: {
        int value = meansMinutes(tokens, i) ? when.minute : when.month;
        result += t.element == Element::kMonth2 ? twoDigits(value) : std::to_string(value);
        break;
      }
      case Element::kYear4: result += std::to_string(when.year); break;
      case Element::kYear2: result += twoDigits(when.year % 100); break;
      case Element::kHour2: result += twoDigits(hour); break;
      case Element::kHour1: result += std::to_string(hour); break;
      case Element::kSecond2: result += twoDigits(when.second); break;
      case Element::kSecond1: result += std::to_string(when.second); break;
      case Element::kAmPm: {
        // The case of the mask's letters is the case of the result ("AM/PM" gives "PM").
        bool upper = t.text[0] >= 'A' && t.text[0] <= 'Z';
        result += when.hour < 12 ? (upper ? "AM" : "am") : (upper ? "PM" : "pm");
        break;
      }
    }
  }
  return result;
}

std::int64_t secondsBetween(const DateTime& from, const DateTime& to) {
  auto secondsOf = [](const DateTime& t) {
    return static_cast<std::int64_t>(dayNumberOf(t.year, t.month, t.day)) * 86400 + t.hour * 3600 + t.minute * 60 +
           t.second;
  };
  return secondsOf(to) - secondsOf(from);
}

std::string formatElapsed(std::int64_t seconds, std::string_view mask) {
  std::int64_t ofDay = ((seconds % 86400) + 86400) % 86400;
  DateTime t;
  t.hour = static_cast<int>(ofDay / 3600);
  t.minute = static_cast<int>(ofDay / 60 % 60);
  t.second = static_cast<int>(ofDay % 60);
  return formatDate(t, mask);
}

}  // namespace kt
