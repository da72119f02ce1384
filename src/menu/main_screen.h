#pragma once
#include "menu/console.h"

namespace kt {

// The frame the menus open on: double lines, the title, the F1 hint, and the
// place of the clock; in "NORMAL INFO" on a cleared screen.
void drawMainScreen(Console& console);

}  // namespace kt
