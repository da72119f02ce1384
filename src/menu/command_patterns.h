#pragma once
// The three ways a menu item runs a command: its output left on a cleared
// screen until a key is pressed, its output viewed as a report, or a file it
// wrote copied and viewed.
#include <string>

#include "menu/console.h"

namespace kt {

// Runs the keyword's handler with `arguments` as the front end does: the
// handler is called directly (not through the dispatcher) inside its
// module's error trap; a keyword that takes upper-case arguments on the
// command line gets them upper-cased here too.
void runMenuCommand(const std::string& keyword, const std::string& arguments);

// Save the screen, clear it white on black, run, "Press any key ...", wait,
// put the screen back. `waitForKey` false leaves out the prompt and the wait.
void runOnScreen(Console& console, const std::string& keyword, const std::string& arguments, bool waitForKey = true);

// Runs the command with its output going to a temporary report file as well
// as past the screen, then shows that file in the viewer and deletes it.
void runAsReport(Console& console, const std::string& keyword, const std::string& arguments, const std::string& title);

// Runs the command as on the screen (no key wait), then views a copy of the
// file it produced (the copy is deleted afterwards).
void runAndView(Console& console, const std::string& keyword, const std::string& arguments,
                const std::string& producedFile, const std::string& title);

// Views a copy of `file`, deleting the copy afterwards.
void viewCopyOf(Console& console, const std::string& file, const std::string& title);

// The front end's own temporary report file (not the ktool.tmp that commands
// build their texts in), named after the process: KTRnnnnn.TMP.
std::string temporaryReportFile();

// Removes the front end's temporary files (on every way out of the front end).
void removeFrontEndTemporaryFiles();

}  // namespace kt
