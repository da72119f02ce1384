/*
 * Draws the fixed frame behind the menus into the screen buffer: border, title row, two dividing
 * lines and the F1 hint.
 */
#include "menu/main_screen.h"

#include <string>

#include "common/version.h"
#include "menu/colours.h"

namespace kt {

namespace {
constexpr char kDoubleVertical = '\xBA', kDoubleHorizontal = '\xCD', kSingleHorizontal = '\xC4';

std::string framedRow(char left, char middle, char right) {
  return left + std::string(78, middle) + right;
}
}  // namespace

void drawMainScreen(Console& console) {
  setColour(console, "NORMAL INFO");
  ScreenBuffer& screen = console.screen;
  const std::uint8_t attribute = screen.currentAttribute();
  screen.clear(attribute);
  screen.write(1, 1, framedRow('\xC9', kDoubleHorizontal, '\xBB'), attribute);
  // Fills the inside first; the dividing lines in rows 4 and 22 are then written over it.
  for (int row = 2; row <= 24; ++row) screen.write(row, 1, framedRow(kDoubleVertical, ' ', kDoubleVertical), attribute);
  screen.write(2, 29, std::string("KESTREL BBS UTILITIES ") + kVersionText, attribute);
  screen.write(4, 1, framedRow('\xC7', kSingleHorizontal, '\xB6'), attribute);
  std::string hintRow = framedRow('\xC7', kSingleHorizontal, '\xB6');
  // Nine characters replace nine, which keeps the row 80 wide.
  hintRow.replace(2, 9, "\xB4" "F1=Help\xC3");
  screen.write(22, 1, hintRow, attribute);
  screen.write(25, 1, framedRow('\xC8', kDoubleHorizontal, '\xBC'), attribute);
  // Row 2 has just been overwritten, and the clock with it.
  console.clockShown = false;
}

}  // namespace kt
