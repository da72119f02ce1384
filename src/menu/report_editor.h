#pragma once
// F3 in the report viewer: the sysop's editor on the report file.
#include <string>
#include <vector>

#include "menu/console.h"

namespace kt {

// The editor and its arguments for a file (its host name last, as its own
// argument): edit.bat from the current directory, the program directory or
// PATH, else $VISUAL, $EDITOR (each split at blanks), else vi.
std::vector<std::string> editorCommand(const std::string& file);

// Runs the editor on the file with the terminal handed over, on a cleared
// screen that is put back afterwards; the file keeps its date and time.
// False when no editor could be started.
bool editFile(Console& console, const std::string& file);

}  // namespace kt
