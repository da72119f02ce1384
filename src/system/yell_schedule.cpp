/*
 * Decides from a weekly list of times whether yell is on at a given moment. scheduleDayLines picks
 * out the seven day lines; yellDecision takes the one weekdayOf selects, splits it at blanks and
 * turns its words into minutes of the day. The whole line is parsed before any switching is worked
 * out, so the result is either a bad word or a state.
 */
#include "system/yell_schedule.h"

#include "common/day_number.h"
#include "common/text.h"

namespace kt {

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Minutes after midnight of "hh:mm" (or "h:mm"), 00:00 to 24:00.
std::optional<int> minuteOfDay(const std::string& word) {
  const std::size_t colon = word.find(':');
  // One or two hour digits and exactly two minute digits: "9:00" has its colon at 1 and size 4.
  // With the digit check below, std::stoi gets only short digit strings and cannot throw.
  if (colon == std::string::npos || colon < 1 || colon > 2 || word.size() != colon + 3) return std::nullopt;
  for (std::size_t i = 0; i < word.size(); ++i)
    if (i != colon && !isDigit(word[i])) return std::nullopt;
  const int hours = std::stoi(word.substr(0, colon));
  const int minutes = std::stoi(word.substr(colon + 1));
  // 24:00 is 1440 minutes and passes, 24:01 does not.
  if (minutes > 59 || hours * 60 + minutes > 24 * 60) return std::nullopt;
  return hours * 60 + minutes;
}

std::vector<std::string> blankSeparatedWords(const std::string& line) {
  std::vector<std::string> words;
  std::size_t start = 0;
  // At the last word blank becomes line.size(), so start moves one past it and ends the loop.
  while (start <= line.size()) {
    std::size_t blank = line.find(' ', start);
    if (blank == std::string::npos) blank = line.size();
    if (blank > start) words.push_back(line.substr(start, blank - start));
    start = blank + 1;
  }
  return words;
}

}  // namespace

std::array<std::string, 7> scheduleDayLines(const std::vector<std::string>& lines) {
  std::array<std::string, 7> days;
  std::size_t day = 0;
  for (const std::string& line : lines) {
    if (day == days.size()) break;
    if (!startsWith(line, ";")) days[day++] = line;
  }
  return days;
}

// The day number is a multiple of 7 on a Monday, so adding 1 makes Monday 1 and Sunday 0.
int weekdayOf(const DateTime& when) { return (dayNumberOf(when.year, when.month, when.day) + 1) % 7; }

YellDecision yellDecision(const std::array<std::string, 7>& days, const DateTime& now) {
  // Every word is checked, so that a bad time is found at any hour of its day.
  std::vector<int> times;
  for (const std::string& word : blankSeparatedWords(days[weekdayOf(now)])) {
    const std::optional<int> minute = minuteOfDay(word);
    if (!minute) return {false, word};
    times.push_back(*minute);
  }
  const int nowMinute = now.hour * 60 + now.minute;
  YellDecision decision;
  for (int time : times) {
    // The walk ends at the first time not yet passed. With "09:00 12:00" it makes one switch at
    // 10:30 (on) and two at 12:30 (off).
    if (time >= nowMinute) break;
    decision.on = !decision.on;
  }
  return decision;
}

}  // namespace kt
