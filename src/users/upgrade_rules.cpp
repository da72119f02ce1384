/*
 * Turns the lines of a rule file into rules and decides whether a rule fits a user.
 * parseUpgradeRules drops comment lines and hands the others to parseRule, which cuts out five
 * words and has wholeNumber convert them. The first unreadable line throws, so the caller gets
 * either the complete list or none.
 */
#include "users/upgrade_rules.h"

#include <cstddef>
#include <string_view>

#include "platform/dos_error.h"

namespace kt {

namespace {

// BASIC run-time errors of reading a rule line.
constexpr int kOverflow = 6;
constexpr int kTypeMismatch = 13;
constexpr int kInputPastEnd = dos_error::kInputPastEnd;

bool isSeparator(char c) { return c == ' ' || c == '\t'; }

// Lines of blanks, and comments indented by blanks, count as comments too.
bool isComment(std::string_view line) {
  std::size_t first = 0;
  while (first < line.size() && isSeparator(line[first])) ++first;
  // The length is tested first, so a line of nothing but blanks is not indexed past its end.
  return first == line.size() || line[first] == ';';
}

// `word` must not be empty, since front() is read at once; parseRule ensures this by starting a
// word at a non-separator. `line` serves the error text.
std::int16_t wholeNumber(std::string_view word, const std::string& line) {
  std::size_t i = (word.front() == '-' || word.front() == '+') ? 1 : 0;
  if (i == word.size()) throw DosError(kTypeMismatch, "not a number in rule line: " + line);
  long value = 0;
  for (; i < word.size(); ++i) {
    if (word[i] < '0' || word[i] > '9') throw DosError(kTypeMismatch, "not a number in rule line: " + line);
    value = value * 10 + (word[i] - '0');
    // Checked per digit, so `value` stays at or below 327689 and cannot overflow. 32768 passes
    // here because -32768 is valid; the test after the sign is applied rejects it when positive.
    if (value > 32768) throw DosError(kOverflow, "number out of range in rule line: " + line);
  }
  if (word.front() == '-') value = -value;
  if (value > 32767) throw DosError(kOverflow, "number out of range in rule line: " + line);
  return static_cast<std::int16_t>(value);
}

UpgradeRule parseRule(const std::string& line) {
  std::int16_t numbers[5];
  std::size_t at = 0;
  for (std::int16_t& number : numbers) {
    while (at < line.size() && isSeparator(line[at])) ++at;
    // Text after the fifth number is never looked at, so a rule line may end in a remark.
    if (at == line.size()) throw DosError(kInputPastEnd, "fewer than five numbers in rule line: " + line);
    std::size_t end = at;
    while (end < line.size() && !isSeparator(line[end])) ++end;
    number = wholeNumber(std::string_view(line).substr(at, end - at), line);
    at = end;
  }
  return UpgradeRule{numbers[0], numbers[1], numbers[2], numbers[3], numbers[4]};
}

}  // namespace

bool UpgradeRule::appliesTo(const UserRecord& user) const {
  // With from -1 and to 30, level 29 matches and level 30 does not, so a user already raised is
  // not matched again.
  bool levelMatches = from == user.security() || (from == -1 && user.security() < to);
  // The kilobytes are an unsigned count: read as signed, a user with more than
  // 32767 KB would fail every upload test.
  return levelMatches && user.messagesPosted() >= messages && user.uploadKB() >= uploadKB &&
         user.timesCalled() >= calls;
}

// Keeps the order of the lines, which matters because the upgrade command takes the first rule
// that applies.
std::vector<UpgradeRule> parseUpgradeRules(const std::vector<std::string>& lines) {
  std::vector<UpgradeRule> rules;
  for (const std::string& line : lines)
    if (!isComment(line)) rules.push_back(parseRule(line));
  return rules;
}

}  // namespace kt
