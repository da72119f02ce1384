#pragma once
#include <string_view>

#include "menu/console.h"

namespace kt {

// Shows the text in a box at row 9, beeps, waits for a key, puts the screen back.
// A text too long for the screen shows its last 71 characters after "...".
void messageBox(Console& console, std::string_view text);

}  // namespace kt
