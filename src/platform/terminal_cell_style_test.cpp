#include "platform/terminal_cell_style.h"

#include <gtest/gtest.h>

#include <set>

namespace kt {
namespace {

TEST(TerminalCellStyle, AttributesInEachKindOfTerminal) {
  struct Case {
    std::uint8_t attribute;
    TerminalColours colours;
    int foreground, background;  // the pair's colours, in the terminal's order
    bool bold, blink, reverse;
  };
  using enum TerminalColours;
  const Case cases[] = {
      {0x07, kSixteen, 7, 0, false, false, false},  // light grey on black
      {0x17, kSixteen, 7, 4, false, false, false},  // white on blue: DOS blue is the terminal's 4
      {0x71, kSixteen, 4, 7, false, false, false},  // blue on light grey
      {0x30, kSixteen, 0, 6, false, false, false},  // black on cyan
      {0x4E, kSixteen, 11, 1, false, false, false}, // yellow on red: a bright colour of its own
      {0x08, kSixteen, 8, 0, false, false, false},  // the shadow: dark grey
      {0x97, kSixteen, 7, 4, false, true, false},   // blinking
      {0x4E, kEight, 3, 1, true, false, false},     // eight colours: bright as bold
      {0x08, kEight, 0, 0, true, false, false},
      {0x07, kNone, 7, 0, false, false, false},
      {0x70, kNone, 7, 0, false, false, true},      // black on light grey: reverse
      {0x17, kNone, 7, 0, false, false, false},     // white on blue: normal
      {0x71, kNone, 7, 0, false, false, true},
      {0x0F, kNone, 7, 0, true, false, false},
      {0x87, kNone, 7, 0, false, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "attribute " << int(c.attribute) << " colours " << int(c.colours));
    const TerminalCellStyle style = cellStyle(c.attribute, c.colours);
    const TerminalPairColours pair = pairColours(style.pair, c.colours);
    EXPECT_EQ(pair.foreground, c.foreground);
    EXPECT_EQ(pair.background, c.background);
    EXPECT_EQ(style.bold, c.bold);
    EXPECT_EQ(style.blink, c.blink);
    EXPECT_EQ(style.reverse, c.reverse);
    if (c.colours == kNone) EXPECT_EQ(style.pair, 0);
  }
}

TEST(TerminalCellStyle, PairsAreDistinctWithLightGreyOnBlackAsPairZero) {
  for (TerminalColours colours : {TerminalColours::kEight, TerminalColours::kSixteen}) {
    const int foregrounds = colours == TerminalColours::kSixteen ? 16 : 8;
    std::set<int> pairs;
    for (int background = 0; background < 8; ++background)
      for (int foreground = 0; foreground < foregrounds; ++foreground) {
        const int pair = cellStyle(static_cast<std::uint8_t>(background << 4 | foreground), colours).pair;
        EXPECT_GE(pair, 0);
        EXPECT_LT(pair, colourPairsNeeded(colours));
        pairs.insert(pair);
      }
    EXPECT_EQ(static_cast<int>(pairs.size()), colourPairsNeeded(colours));
    EXPECT_EQ(cellStyle(0x07, colours).pair, 0);
  }
}

}  // namespace
}  // namespace kt
