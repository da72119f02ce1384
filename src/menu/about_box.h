#pragma once
#include "menu/console.h"

namespace kt {

// The about box: version, program date, memory and disk figures, the configured paths.
void showAbout(Console& console);

}  // namespace kt
