#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "menu/console.h"

namespace kt {

// A framed, filled box from (top, left) to (top + rows + 1, left + width + 1)
// with line i at (top + i + 1, left + 2); in colour the named colours
// ("normal", "reversed", "select") and a shadow, otherwise white on black.
void textBox(Console& console, int top, int left, int rows, int width, std::string_view colourName,
             const std::vector<std::string>& lines);

}  // namespace kt
