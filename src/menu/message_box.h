#pragma once
#include <string_view>

#include "menu/console.h"

namespace kt {

// Shows the text in a box at row 9, beeps, waits for a key, puts the screen back.
void messageBox(Console& console, std::string_view text);

}  // namespace kt
