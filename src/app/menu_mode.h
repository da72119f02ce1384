#pragma once
// ktool started without a command line: the full-screen front end on the
// terminal.
#include <functional>
#include <string>
#include <vector>

#include "common/screen/screen_buffer.h"
#include "menu/console.h"

namespace kt {

// Runs the front end and returns the exit status. Without a terminal it says
// so in one line and ends the program (ProgramExit with status 1). However it
// ends, the terminal is given back as it was and the front end's temporary
// files are removed; when the error trap ends the program, the lines the
// screen showed last are written again on the terminal given back, so that
// the message is not lost with the full screen. `frontEnd` is the front end
// itself (tests give their own).
int runMenuMode(const std::function<int(Console&)>& frontEnd);

// The text lines of the screen from the top down to the line above the
// cursor's (the lines ended so far), without trailing blanks and without empty
// lines before the first and after the last.
std::vector<std::string> linesAboveCursor(const ScreenBuffer& screen);

}  // namespace kt
