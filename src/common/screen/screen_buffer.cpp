/*
 * Keeps the screen as one row-by-row array of cells. Positions count from 1, and each access is
 * checked or clamped before it reaches the array, so callers may draw partly off the screen.
 */
#include "common/screen/screen_buffer.h"

#include <algorithm>

namespace kt {

namespace {
// Does no check of its own; row 2, column 1 gives 80.
std::size_t indexOf(int row, int column) {
  return static_cast<std::size_t>((row - 1) * kScreenColumns + (column - 1));
}
}  // namespace

Cell ScreenBuffer::cell(int row, int column) const {
  return onScreen(row, column) ? cells_[indexOf(row, column)] : Cell{};
}

void ScreenBuffer::put(int row, int column, Cell cell) {
  if (onScreen(row, column)) cells_[indexOf(row, column)] = cell;
}

void ScreenBuffer::write(int row, int column, std::string_view text, std::uint8_t attribute) {
  for (std::size_t i = 0; i < text.size(); ++i)
    put(row, column + static_cast<int>(i), static_cast<std::uint8_t>(text[i]), attribute);
}

void ScreenBuffer::paint(int row, int column, int count, std::uint8_t attribute) {
  for (int i = 0; i < count; ++i) {
    // Skips instead of stopping, because a run that starts left of column 1 can still reach
    // visible cells.
    if (!onScreen(row, column + i)) continue;
    cells_[indexOf(row, column + i)].attribute = attribute;
  }
}

void ScreenBuffer::fill(int top, int left, int bottom, int right, Cell cell) {
  for (int row = std::max(top, 1); row <= std::min(bottom, kScreenRows); ++row)
    for (int column = std::max(left, 1); column <= std::min(right, kScreenColumns); ++column)
      cells_[indexOf(row, column)] = cell;
}

std::string_view ScreenBuffer::rowText(int row) const {
  if (row < 1 || row > kScreenRows) return {};
  for (int column = 1; column <= kScreenColumns; ++column)
    rowText_[static_cast<std::size_t>(column - 1)] = static_cast<char>(cells_[indexOf(row, column)].character);
  // The view points into a buffer shared by all rows; the next call overwrites it, so copy the
  // text to keep it.
  return {rowText_.data(), rowText_.size()};
}

}  // namespace kt
