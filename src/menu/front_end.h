#pragma once
#include "menu/console.h"

namespace kt {

// The full-screen front end, from the main screen until the sysop leaves it;
// returns the program's exit status (1 when the terminal hung up).
int runMenuFrontEnd(Console& console);

}  // namespace kt
