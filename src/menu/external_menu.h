#pragma once
#include "menu/console.h"

namespace kt {

// The menu of the sysop's own utilities from external.mnu in the program directory.
void runExternalMenu(Console& console);

}  // namespace kt
