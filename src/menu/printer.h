#pragma once
// The printer: the command named by KTOOL_PRINTER (default lpr), fed the
// printout on its standard input.
#include <string>
#include <vector>

#include "menu/console.h"

namespace kt {

// The printer command and its arguments: KTOOL_PRINTER split at blanks
// (no shell), or "lpr" when it is unset or blank.
std::vector<std::string> printerCommand();

// True when the printer can be reached (its command is found); while it
// cannot, the "Printer Not Ready" menu offers Continue (test again) and Quit
// (false). There is one printer: every port reaches it.
bool printerReady(Console& console, int port);

// The closing lines of every printout.
std::string printFooter();

// Sends a whole printout to the printer; false when it could not be started
// or reported a failure (an exit status other than 0).
bool sendToPrinter(const std::string& printout);

// sendToPrinter with the terminal handed over meanwhile, so that whatever the
// print command writes to the terminal cannot spoil the screen.
bool printFromFrontEnd(Console& console, const std::string& printout);

// The "PRINTING NOW ..." box; the caller saves and restores what it covers.
void showPrintingBox(Console& console);

}  // namespace kt
