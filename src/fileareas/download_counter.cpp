/*
 * Raises the counter in an entry line by working on its decimal text, so a count has no upper
 * limit. bumpCounter finds the configured characters, passes the digits behind the opening one
 * through incremented and padWithZeros and rebuilds the line; where no usable counter stands it
 * puts in a new one of 1. The line comes in as a view and goes back as new text.
 */
#include "fileareas/download_counter.h"

#include "common/system_config.h"
#include "common/text.h"

namespace kt {

namespace {

// The decimal digits of `digits` (no leading zeros, "0" for none) plus one,
// exact at any length.
std::string incremented(std::string_view digits) {
  std::size_t first = digits.find_first_not_of('0');
  std::string value(first == std::string_view::npos ? std::string_view("0") : digits.substr(first));
  // Carries from the last digit: "099" has become "99", turns into "00" and leaves the loop, and
  // the 1 put in front gives "100".
  for (std::size_t i = value.size(); i-- > 0;) {
    if (value[i] != '9') {
      ++value[i];
      return value;
    }
    value[i] = '0';
  }
  return "1" + value;
}

std::string padWithZeros(std::string digits, int width) {
  // The width is a minimum: with width 2, "4" becomes "04" and "100" stays whole.
  if (static_cast<int>(digits.size()) < width) digits.insert(0, static_cast<std::size_t>(width) - digits.size(), '0');
  return digits;
}

}  // namespace

CounterStyle configuredCounterStyle() {
  const SystemConfig& config = systemConfig();
  return CounterStyle{config.dlCountOpen, config.dlCountClose, config.dlCountWidth};
}

std::string zeroCounter(const CounterStyle& style) {
  return std::string(1, style.open) + std::string(static_cast<std::size_t>(std::max(style.width, 0)), '0') +
         std::string(1, style.close);
}

BumpedLine bumpCounter(std::string_view line, const CounterStyle& style) {
  const std::size_t open = line.find(style.open);
  const std::size_t close = line.find(style.close);
  BumpedLine result;
  // With the opening character at 13 the closing one may stand at 22 at the latest, which leaves
  // eight characters between them.
  if (open != std::string_view::npos && close != std::string_view::npos && close <= open + 9) {
    std::size_t at = open + 1;
    while (at < line.size() && line[at] == ' ') ++at;
    std::size_t end = at;
    while (end < line.size() && line[end] >= '0' && line[end] <= '9') ++end;
    result.digits = padWithZeros(incremented(line.substr(at, end - at)), style.width);
    result.line.reserve(line.size() + 2);
    result.line.append(line.substr(0, open + 1));
    result.line.append(result.digits);
    // The closing character may come before the opening one (a line such as
    // "FOO ] [x"): the text from it is taken as it stands.
    result.line.append(line.substr(close));
    return result;
  }
  result.digits = padWithZeros("1", style.width);
  std::string counter = std::string(1, style.open) + result.digits + std::string(1, style.close);
  const std::size_t blank = line.find(' ');
  if (blank == std::string_view::npos) {
    result.line = std::string(line) + " " + counter;
    return result;
  }
  // "README.TXT   Read me too" becomes "README.TXT   [01] Read me too", the counter starting at
  // 13.
  result.line = padToColumn(line.substr(0, blank), 13) + counter + " " + trimLeadingBlanks(line.substr(blank + 1));
  return result;
}

}  // namespace kt
