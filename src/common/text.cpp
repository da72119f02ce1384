/*
 * Changes case, trims, pads, compares and searches texts byte by byte, with no state kept between
 * calls. Widths count bytes, and trimming takes off only the blank ' ', so tabs and line ends
 * stay. The padding functions never cut a text that is already too long.
 */
#include "common/text.h"

#include <algorithm>

#include <cstring>

namespace kt {

// Only A-Z change ('A' is 65, 'a' is 97); bytes of the upper half pass through as they are.
static char toLowerChar(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c; }

std::string toUpper(std::string_view text) {
  std::string result(text);
  for (char& c : result) c = toUpperChar(c);
  return result;
}

void appendUpperCase(std::string& to, std::string_view text) {
  const std::size_t start = to.size();
  to.append(text);
  char* const end = to.data() + to.size();  // kept aside: the writes below could change the string's fields
  for (char* c = to.data() + start; c != end; ++c) *c = toUpperChar(*c);
}

std::string toLower(std::string_view text) {
  std::string result(text);
  for (char& c : result) c = toLowerChar(c);
  return result;
}

bool equalsIgnoreCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (toUpperChar(a[i]) != toUpperChar(b[i])) return false;
  return true;
}

std::string trimLeadingBlanks(std::string_view text) {
  std::size_t start = 0;
  while (start < text.size() && text[start] == ' ') ++start;
  return std::string(text.substr(start));
}

std::string trimTrailingBlanks(std::string_view text) {
  std::size_t end = text.size();
  while (end > 0 && text[end - 1] == ' ') --end;
  return std::string(text.substr(0, end));
}

std::string trimBlanks(std::string_view text) { return trimLeadingBlanks(trimTrailingBlanks(text)); }

bool contains(std::string_view text, std::string_view part) { return text.find(part) != std::string_view::npos; }

// substr stops at the end of a shorter text, which then compares unequal; an empty prefix matches
// every text.
bool startsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

bool endsWith(std::string_view text, std::string_view suffix) {
  // The size test must come first: with a longer suffix the unsigned subtraction would wrap and
  // substr would throw.
  return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

std::string padRight(std::string_view text, std::size_t width) {
  std::string result(text);
  if (result.size() < width) result.append(width - result.size(), ' ');
  return result;
}

// At least one blank follows the text, so columns never run together: "abc" at width 3 gives "abc
// " with four characters.
std::string padToColumn(std::string_view text, std::size_t width) {
  return text.size() < width ? padRight(text, width) : std::string(text) + ' ';
}

std::string padLeft(std::string_view text, std::size_t width) {
  if (text.size() >= width) return std::string(text);
  return std::string(width - text.size(), ' ') + std::string(text);
}

std::string blanksFromUnderscores(std::string text) {
  for (char& c : text)
    if (c == '_') c = ' ';
  return text;
}

std::size_t findLineEnd(std::string_view text, std::size_t from) {
  // Searched in windows that double in size, so that a text without one of the
  // two line-end bytes (a Unix text has no CR) costs the length of each line,
  // not the rest of the text for every line.
  std::size_t window = 256;
  // The step uses the old window before it doubles: from 0, the windows start at 0, 256 and 768,
  // leaving no gap.
  for (std::size_t start = from; start < text.size(); start += window, window *= 2) {
    const char* begin = text.data() + start;
    const std::size_t length = std::min(window, text.size() - start);
    const auto* cr = static_cast<const char*>(std::memchr(begin, '\r', length));
    const std::size_t before = cr ? static_cast<std::size_t>(cr - begin) : length;
    // Looks for LF only ahead of the CR, so the earlier of the two wins: "ab\r\n" gives 2, the
    // place of the CR, and the caller has to step over the pair.
    const auto* lf = static_cast<const char*>(std::memchr(begin, '\n', before));
    if (lf) return start + static_cast<std::size_t>(lf - begin);
    if (cr) return start + before;
  }
  // Also the result when `from` is at or past the end.
  return std::string_view::npos;
}

}  // namespace kt
