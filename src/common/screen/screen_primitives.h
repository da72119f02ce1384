#pragma once
// Framed boxes, saved rectangles and scrolling on the front end's screen.
// Rows 1-25 and columns 1-80, as the screen buffer counts them.
#include <cstdint>
#include <string_view>
#include <vector>

#include "common/screen/screen_buffer.h"

namespace kt {

// Nine code-page-437 characters: top-left, top, top-right, left, fill, right,
// bottom-left, bottom, bottom-right.
inline constexpr std::string_view kSingleFrame = "\xDA\xC4\xBF\xB3 \xB3\xC0\xC4\xD9";

// Draws nothing unless the box is at least 3 x 3, starts at row 2 or below and
// lies on the screen. A frame set shorter than nine characters means the
// single-line one. The cursor is left inside the top-left corner.
void drawBox(ScreenBuffer& screen, int top, int left, int bottom, int right, int foreground, int background,
             std::string_view frameSet = kSingleFrame, bool fill = true);

struct SavedRect {
  int width = 0, height = 0;
  std::vector<Cell> cells;  // row by row
  bool empty() const { return cells.empty(); }
};

// A rectangle that does not lie on the screen saves nothing and restores nothing.
SavedRect saveScreenRect(const ScreenBuffer& screen, int top, int left, int bottom, int right);
void restoreScreenRect(ScreenBuffer& screen, int top, int left, const SavedRect& saved);

// Scrolls the rectangle up by `lines` rows (0 clears it), new rows blank on the
// background `colour` modulo 8; a negative count scrolls down, new rows blank
// in the attribute `colour`. Corners are put in order first; nothing happens
// unless the rectangle lies within rows 2-25.
void scrollRegion(ScreenBuffer& screen, int top, int left, int bottom, int right, int lines, int colour);

// The mouse gives no input on this platform; its cursor is never shown.
inline void mouseShow() {}
inline void mouseHide() {}

}  // namespace kt
