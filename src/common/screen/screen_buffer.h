#pragma once
// The 80 x 25 text screen of the full-screen front end, held in memory: every
// cell has a code-page-437 character and a DOS colour attribute (foreground in
// the low four bits, background in the next three, blink in the top bit).
// Widgets draw only into this buffer; a terminal backend shows it.
#include <array>
#include <cstdint>
#include <string_view>

namespace kt {

inline constexpr int kScreenRows = 25;
inline constexpr int kScreenColumns = 80;

struct Cell {
  std::uint8_t character = ' ';
  std::uint8_t attribute = 0x07;
  bool operator==(const Cell&) const = default;
};

enum class CursorShape {
  kHidden,
  kUnderline,  // the lower two scan lines of the cell (overwrite mode)
  kBlock,      // the whole cell (insert mode)
};

inline constexpr std::uint8_t attributeOf(int foreground, int background) {
  return static_cast<std::uint8_t>((foreground & 0x0F) | ((background & 0x07) << 4) | ((foreground & 0x10) << 3));
}

class ScreenBuffer {
 public:
  // Rows 1-25, columns 1-80; a position outside them reads as a blank and
  // takes no writes.
  static bool onScreen(int row, int column) {
    return row >= 1 && row <= kScreenRows && column >= 1 && column <= kScreenColumns;
  }
  Cell cell(int row, int column) const;
  void put(int row, int column, Cell cell);
  void put(int row, int column, std::uint8_t character, std::uint8_t attribute) { put(row, column, {character, attribute}); }
  // Writes the bytes from (row, column) to the right, cut at column 80.
  void write(int row, int column, std::string_view text, std::uint8_t attribute);
  // Changes only the attributes of `count` cells from (row, column).
  void paint(int row, int column, int count, std::uint8_t attribute);
  void fill(int top, int left, int bottom, int right, Cell cell);
  void clear(std::uint8_t attribute) { fill(1, 1, kScreenRows, kScreenColumns, {' ', attribute}); }
  // The characters of a row (or part of it) as one text, for tests and searches.
  std::string_view rowText(int row) const;

  void setCursor(int row, int column) {
    cursorRow_ = row;
    cursorColumn_ = column;
  }
  int cursorRow() const { return cursorRow_; }
  int cursorColumn() const { return cursorColumn_; }
  void setCursorShape(CursorShape shape) { cursorShape_ = shape; }
  CursorShape cursorShape() const { return cursorShape_; }

  // The attribute that text output (the teletype, setColour) uses next.
  std::uint8_t currentAttribute() const { return currentAttribute_; }
  void setCurrentAttribute(std::uint8_t attribute) { currentAttribute_ = attribute; }

  bool operator==(const ScreenBuffer& other) const { return cells_ == other.cells_; }

 private:
  std::array<Cell, kScreenRows * kScreenColumns> cells_{};
  mutable std::array<char, kScreenColumns> rowText_{};
  int cursorRow_ = 1, cursorColumn_ = 1;
  CursorShape cursorShape_ = CursorShape::kHidden;
  std::uint8_t currentAttribute_ = 0x07;
};

}  // namespace kt
