#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "menu/console.h"

namespace kt {

// A framed, filled box from (top, left) to (top + rows + 1, left + width + 1)
// with line i at (top + i + 1, left + 2); in colour the named colours
// ("normal", "reversed", "select") and a shadow, otherwise white on black.
// The box's attribute is left current for what is written into it.
void textBox(Console& console, int top, int left, int rows, int width, std::string_view colourName,
             const std::vector<std::string>& lines);

// The attribute a text box of that colour name is drawn in.
std::uint8_t textBoxAttribute(const Console& console, std::string_view colourName);

}  // namespace kt
