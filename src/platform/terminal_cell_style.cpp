#include "platform/terminal_cell_style.h"

namespace kt {

namespace {

// DOS numbers its colours blue-first (0 black, 1 blue, 2 green, 3 cyan, 4 red,
// 5 magenta, 6 brown, 7 light grey); terminals red-first.
constexpr int kTerminalColourOf[8] = {0, 4, 2, 6, 1, 5, 3, 7};

constexpr int kLightGrey = 7;

// Pair numbers run over background and foreground with light grey on black
// as pair 0, the terminal's default pair.
int pairNumber(int foreground, int background, int foregrounds) {
  return (background * foregrounds + foreground) ^ kLightGrey;
}

}  // namespace

int colourPairsNeeded(TerminalColours colours) {
  switch (colours) {
    case TerminalColours::kNone: return 1;
    case TerminalColours::kEight: return 64;
    case TerminalColours::kSixteen: return 128;
  }
  return 1;
}

TerminalPairColours pairColours(int pair, TerminalColours colours) {
  if (colours == TerminalColours::kNone) return {};
  const int foregrounds = colours == TerminalColours::kSixteen ? 16 : 8;
  const int index = pair ^ kLightGrey;
  const int foreground = index % foregrounds, background = index / foregrounds;
  return {kTerminalColourOf[foreground & 7] + (foreground & 8), kTerminalColourOf[background & 7]};
}

TerminalCellStyle cellStyle(std::uint8_t attribute, TerminalColours colours) {
  const int foreground = attribute & 0x0F;
  const int background = (attribute >> 4) & 0x07;
  TerminalCellStyle style;
  style.blink = (attribute & 0x80) != 0;
  switch (colours) {
    case TerminalColours::kSixteen:
      style.pair = pairNumber(foreground, background, 16);
      break;
    case TerminalColours::kEight:
      style.pair = pairNumber(foreground & 7, background, 8);
      style.bold = (foreground & 8) != 0;
      break;
    case TerminalColours::kNone:
      // As a monochrome adapter shows colour attributes: a light background
      // under a darker foreground is reverse video, a bright foreground bold.
      style.reverse = background != 0 && background > (foreground & 7);
      style.bold = foreground > 8;
      break;
  }
  return style;
}

}  // namespace kt
