#pragma once
// The full-screen front end that ktool opens when it is started without a
// command line.
#include "menu/console.h"

namespace kt {

// Draws the main screen and runs the main menu until the sysop leaves; the
// program's exit status. The screen is left cleared in white on black.
int runMenuFrontEnd(Console& console);

}  // namespace kt
