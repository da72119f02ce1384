#pragma once
// How a DOS colour attribute is shown on a terminal: a colour pair and the
// terminal attributes, for the colours the terminal has.
#include <cstdint>

namespace kt {

enum class TerminalColours {
  kNone,     // monochrome: normal, bold, reverse and blink only
  kEight,    // eight colours; the bright foregrounds are shown bold
  kSixteen,  // sixteen colours: the bright foregrounds are colours of their own
};

struct TerminalCellStyle {
  int pair = 0;  // the colour pair; 0 is light grey on black (and every pair without colours)
  bool bold = false;
  bool blink = false;
  bool reverse = false;
  bool operator==(const TerminalCellStyle&) const = default;
};

// The colour pairs a terminal needs for `colours`, pair 0 included.
int colourPairsNeeded(TerminalColours colours);

// The foreground and background colour numbers, in the terminal's own order
// (black, red, green, yellow, blue, magenta, cyan, white, then the bright
// ones), that `pair` stands for.
struct TerminalPairColours {
  int foreground = 7, background = 0;
};
TerminalPairColours pairColours(int pair, TerminalColours colours);

TerminalCellStyle cellStyle(std::uint8_t attribute, TerminalColours colours);

}  // namespace kt
