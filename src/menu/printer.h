#pragma once
// The printer: the command named by KTOOL_PRINTER (default lpr), fed the
// printout on its standard input.
#include <string>

#include "menu/console.h"

namespace kt {

// True when the printer can be reached; while it cannot, the "Printer Not
// Ready" menu offers Continue (test again) and Quit (false).
bool printerReady(Console& console, int port);

// The closing lines of every printout.
std::string printFooter();

// Sends a whole printout to the printer; false when it could not be started.
bool sendToPrinter(const std::string& printout);

}  // namespace kt
