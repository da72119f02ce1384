/*
 * Draws boxes, copies rectangles and scrolls regions through the screen buffer's cell access. Each
 * operation checks its whole rectangle first and does nothing if it fails, so no shape is drawn in
 * part. A saved rectangle holds its size but not its position, which is why it can be restored
 * elsewhere.
 */
#include "common/screen/screen_primitives.h"

#include <algorithm>
#include <utility>

namespace kt {

void drawBox(ScreenBuffer& screen, int top, int left, int bottom, int right, int foreground, int background,
             std::string_view frameSet, bool fill) {
  // The corners are inclusive, so a side of three cells has a difference of 2: left 5 needs right
  // 7 or more.
  if (right - 2 < left || bottom - 2 < top || left < 1 || top < 2 || right > kScreenColumns || bottom > kScreenRows)
    return;
  if (frameSet.size() < 9) frameSet = kSingleFrame;
  auto at = [&](int i) { return static_cast<std::uint8_t>(frameSet[static_cast<std::size_t>(i)]); };
  const std::uint8_t colour = attributeOf(foreground, background);
  mouseHide();
  // `first` is the index of the row's left corner in the frame set; the edge and the right corner
  // follow it.
  auto edgeRow = [&](int row, int first) {
    screen.put(row, left, at(first), colour);
    for (int column = left + 1; column < right; ++column) screen.put(row, column, at(first + 1), colour);
    screen.put(row, right, at(first + 2), colour);
  };
  edgeRow(top, 0);
  for (int row = top + 1; row < bottom; ++row) {
    screen.put(row, left, at(3), colour);
    // Without fill the inside keeps both its characters and its attributes.
    if (fill)
      for (int column = left + 1; column < right; ++column) screen.put(row, column, at(4), colour);
    screen.put(row, right, at(5), colour);
  }
  edgeRow(bottom, 6);
  screen.setCursor(top + 1, left + 1);
  mouseShow();
}

namespace {
bool rectOnScreen(int top, int left, int bottom, int right) {
  return top >= 1 && left >= 1 && bottom <= kScreenRows && right <= kScreenColumns && top <= bottom && left <= right;
}
}  // namespace

SavedRect saveScreenRect(const ScreenBuffer& screen, int top, int left, int bottom, int right) {
  SavedRect saved;
  if (!rectOnScreen(top, left, bottom, right)) return saved;
  saved.width = right - left + 1;
  saved.height = bottom - top + 1;
  saved.cells.reserve(static_cast<std::size_t>(saved.width * saved.height));
  for (int row = top; row <= bottom; ++row)
    for (int column = left; column <= right; ++column) saved.cells.push_back(screen.cell(row, column));
  return saved;
}

void restoreScreenRect(ScreenBuffer& screen, int top, int left, const SavedRect& saved) {
  // The last row is top + height - 1: two rows restored at row 25 would end at 26, so nothing is
  // written.
  if (saved.empty() || !rectOnScreen(top, left, top + saved.height - 1, left + saved.width - 1)) return;
  std::size_t i = 0;
  for (int row = top; row < top + saved.height; ++row)
    for (int column = left; column < left + saved.width; ++column) screen.put(row, column, saved.cells[i++]);
}

void scrollRegion(ScreenBuffer& screen, int top, int left, int bottom, int right, int lines, int colour) {
  if (top > bottom) std::swap(top, bottom);
  if (left > right) std::swap(left, right);
  if (!(top > 1 && bottom < 26 && left > 0 && right < 81)) return;
  const int height = bottom - top + 1;
  if (lines >= 0) {
    // Only the background comes from `colour` here: 9 gives 9 % 8 = 1, attribute 0x10.
    const Cell blank{' ', static_cast<std::uint8_t>((colour % 8) << 4)};
    // A shift of the full height leaves no source row inside the rectangle, so every row turns
    // blank.
    const int shift = lines == 0 ? height : std::min(lines, height);
    // Goes from the top down, since each row is read from further below and must be copied before
    // it is overwritten.
    for (int row = top; row <= bottom; ++row)
      for (int column = left; column <= right; ++column)
        screen.put(row, column, row + shift <= bottom ? screen.cell(row + shift, column) : blank);
  } else {
    const Cell blank{' ', static_cast<std::uint8_t>(colour)};
    const int shift = std::min(-lines, height);
    // Scrolling down reads from above, so the order is reversed; from the top, the first row would
    // be copied over all the others.
    for (int row = bottom; row >= top; --row)
      for (int column = left; column <= right; ++column)
        screen.put(row, column, row - shift >= top ? screen.cell(row - shift, column) : blank);
  }
}

}  // namespace kt
