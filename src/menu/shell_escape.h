#pragma once
// Leaving the front end for a while: another program gets the terminal.
#include <functional>

#include "menu/console.h"

namespace kt {

// Gives the terminal to `program` (in the terminal's normal mode) and takes it
// back afterwards with the screen as it was.
void runOutsideFrontEnd(Console& console, const std::function<void()>& program);

// Alt+Z: the sysop's shell ($SHELL, else /bin/sh) on a cleared screen with the
// line telling how to come back.
void runShellEscape(Console& console);

}  // namespace kt
