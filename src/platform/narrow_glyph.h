#pragma once
// How a code-page-437 character is shown on a terminal whose locale is not
// UTF-8: one of the terminal's own line-drawing characters (named by its
// VT100 letter: 'q' a horizontal line, 'l' an upper-left corner, ...) or one
// ASCII character.
#include <cstdint>

namespace kt {

struct NarrowGlyph {
  bool lineDrawing = false;
  char character = ' ';
  bool operator==(const NarrowGlyph&) const = default;
};

NarrowGlyph narrowGlyph(std::uint8_t byte);

}  // namespace kt
