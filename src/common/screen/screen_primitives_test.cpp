/*
 * Checks the drawing operations on in-memory screens by reading back characters, attributes and
 * the cursor. Where an operation must refuse its rectangle, the test compares the screen with a
 * copy taken before the call. That comparison covers the cells only, not the cursor.
 */
#include "common/screen/screen_primitives.h"

#include <gtest/gtest.h>

#include <string>

namespace kt {
namespace {

// Takes columns counted from 1, both ends included, and copies them out of the row view, which the
// next rowText call would overwrite.
std::string columns(const ScreenBuffer& screen, int row, int left, int right) {
  return std::string(screen.rowText(row).substr(static_cast<std::size_t>(left - 1), static_cast<std::size_t>(right - left + 1)));
}

TEST(DrawBox, DrawsTheFrameInItsColoursAndLeavesTheCursorInside) {
  ScreenBuffer screen;
  screen.clear(0x07);
  // Lies inside the coming box, so the blanks expected in row 4 prove that the fill replaced it.
  screen.write(4, 6, "XYZ", 0x07);
  drawBox(screen, 3, 5, 6, 9, 15, 1, "++", true);  // a short frame set means single lines
  EXPECT_EQ(columns(screen, 3, 5, 9), "\xDA\xC4\xC4\xC4\xBF");
  EXPECT_EQ(columns(screen, 4, 5, 9), "\xB3   \xB3");
  EXPECT_EQ(columns(screen, 6, 5, 9), "\xC0\xC4\xC4\xC4\xD9");
  // Foreground 15 and background 1 combine to 0x1F.
  EXPECT_EQ(screen.cell(4, 7).attribute, 0x1F);
  EXPECT_EQ(screen.cursorRow(), 4);
  EXPECT_EQ(screen.cursorColumn(), 6);

  // The fill character of this set is a dot, so any dot in row 4 would show that the inside was
  // drawn.
  drawBox(screen, 3, 5, 6, 9, 7, 0, "\xC9\xCD\xBB\xBA.\xBA\xC8\xCD\xBC", false);
  EXPECT_EQ(columns(screen, 4, 5, 9), "\xBA   \xBA") << "an unfilled box keeps its inside";
}

TEST(DrawBox, DrawsNothingOutsideItsLimits) {
  // In order: top at row 1, left at column 0, bottom at row 26, right at column 81, only two rows
  // high, only two columns wide.
  struct Case {
    int top, left, bottom, right;
  } cases[] = {{1, 1, 5, 10}, {2, 0, 5, 10}, {2, 1, 26, 10}, {2, 1, 5, 81}, {2, 5, 3, 10}, {2, 5, 5, 6}};
  for (const Case& c : cases) {
    ScreenBuffer screen;
    const ScreenBuffer before = screen;
    drawBox(screen, c.top, c.left, c.bottom, c.right, 7, 1);
    EXPECT_TRUE(screen == before) << c.top << "," << c.left << "," << c.bottom << "," << c.right;
  }
}

TEST(SavedRect, PutsCellsBackAnywhereAndIgnoresRectanglesOffTheScreen) {
  ScreenBuffer screen;
  screen.write(2, 3, "ab", 0x1E);
  screen.write(3, 3, "cd", 0x70);
  SavedRect saved = saveScreenRect(screen, 2, 3, 3, 4);
  // Wipes the source, so the text found at the new place can only come from the saved cells.
  screen.clear(0x07);
  restoreScreenRect(screen, 10, 20, saved);
  EXPECT_EQ(columns(screen, 10, 20, 21), "ab");
  EXPECT_EQ(columns(screen, 11, 20, 21), "cd");
  EXPECT_EQ(screen.cell(11, 21).attribute, 0x70);
  EXPECT_TRUE(saveScreenRect(screen, 0, 1, 3, 3).empty());
  const ScreenBuffer before = screen;
  restoreScreenRect(screen, 25, 1, saved);  // would run past row 25
  EXPECT_TRUE(screen == before);
}

TEST(ScrollRegion, ScrollsUpDownOrClearsAndPutsCornersInOrder) {
  // Column 1 holds a letter for its row, A in row 1 to Y in row 25, so a letter tells which row it
  // came from.
  auto numbered = [] {
    ScreenBuffer screen;
    for (int row = 1; row <= 25; ++row) screen.put(row, 1, static_cast<std::uint8_t>('A' + row - 1), 0x07);
    return screen;
  };
  ScreenBuffer up = numbered();
  scrollRegion(up, 12, 1, 5, 1, 2, 9);  // rows 5-12, corners given the wrong way round
  // Row 5 takes row 7, the seventh letter; rows 11 and 12 have no source within the region and
  // turn blank.
  EXPECT_EQ(up.cell(5, 1).character, 'G');
  EXPECT_EQ(up.cell(10, 1).character, 'L');
  EXPECT_EQ(up.cell(11, 1), (Cell{' ', 0x10}));
  // Row 13 lies just below the region and must stay.
  EXPECT_EQ(up.cell(13, 1).character, 'M');

  ScreenBuffer down = numbered();
  scrollRegion(down, 5, 1, 12, 1, -1, 0x1F);
  // Scrolling down uses the colour whole, foreground included, unlike the 0x10 made from 9 above.
  EXPECT_EQ(down.cell(5, 1), (Cell{' ', 0x1F}));
  EXPECT_EQ(down.cell(6, 1).character, 'E');
  EXPECT_EQ(down.cell(12, 1).character, 'K');

  ScreenBuffer cleared = numbered();
  scrollRegion(cleared, 5, 1, 12, 1, 0, 3);
  for (int row = 5; row <= 12; ++row) EXPECT_EQ(cleared.cell(row, 1), (Cell{' ', 0x30}));

  // These are listed as top, bottom, left, right, not in the parameter order; each breaks one
  // limit: row 1, row 26, column 0, column 81.
  for (auto [top, bottom, left, right] : {std::array{1, 5, 1, 5}, std::array{2, 26, 1, 5}, std::array{2, 5, 0, 5},
                                          std::array{2, 5, 1, 81}}) {
    ScreenBuffer screen = numbered();
    const ScreenBuffer before = screen;
    scrollRegion(screen, top, left, bottom, right, 1, 0);
    EXPECT_TRUE(screen == before);
  }
}

}  // namespace
}  // namespace kt
