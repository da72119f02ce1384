#pragma once
// The download counter inside an entry line of a file list: an opening
// character, the count in decimal padded with "0"s to a width, a closing
// character ("GAMES12.ZIP  [03] Twelve small games").
#include <string>
#include <string_view>

namespace kt {

struct CounterStyle {
  char open = ' ';
  char close = ' ';
  int width = 0;
  // Both characters blank: the BBS is not set up for counters.
  bool configured() const { return open != ' ' || close != ' '; }
};

// The style of this BBS's configuration.
CounterStyle configuredCounterStyle();

struct BumpedLine {
  std::string line;
  std::string digits;
};

// The line with its counter one higher, or with a counter of 1 put after the
// file name when it has none.
BumpedLine bumpCounter(std::string_view line, const CounterStyle& style);

// "0" * width between the two characters: the counter of a new entry.
std::string zeroCounter(const CounterStyle& style);

}  // namespace kt
