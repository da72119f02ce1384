/*
 * Draws a framed box with its text and shadow into the screen buffer; showing it is left to the
 * caller's refresh.
 */
#include "menu/text_box.h"

#include <algorithm>

#include "common/screen/screen_primitives.h"
#include "menu/colours.h"

namespace kt {

std::uint8_t textBoxAttribute(const Console& console, std::string_view colourName) {
  if (!console.colour()) return kWhiteOnBlack;
  return namedColour(console.mode, colourName).value_or(kWhiteOnBlack);
}

void textBox(Console& console, int top, int left, int rows, int width, std::string_view colourName,
             const std::vector<std::string>& lines) {
  ScreenBuffer& screen = console.screen;
  const std::uint8_t attribute = textBoxAttribute(console, colourName);
  const int bottom = top + rows + 1, right = left + width + 1;
  // The attribute is split for the frame: 0x71 gives foreground 1 on background 7.
  drawBox(screen, top, left, bottom, right, attribute & 0x0F, (attribute >> 4) & 0x07);
  if (console.colour()) {
    // The shadow is the box moved down and right by one, so this row runs from left + 1 to right +
    // 1.
    screen.paint(bottom + 1, left + 1, width + 2, kShadowAttribute);
    for (int row = top + 1; row <= bottom + 1; ++row) screen.paint(row, right + 1, 1, kShadowAttribute);
  }
  // A line never runs over the right edge of the frame.
  const std::size_t room = static_cast<std::size_t>(std::max(0, width - 1));
  // Lines beyond `rows` are dropped, as they would overwrite the bottom frame.
  for (std::size_t i = 0; i < lines.size() && static_cast<int>(i) < rows; ++i)
    screen.write(top + static_cast<int>(i) + 1, left + 2, std::string_view(lines[i]).substr(0, room), attribute);
  screen.setCurrentAttribute(attribute);
}

}  // namespace kt
