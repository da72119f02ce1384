#pragma once
#include <string>

namespace kt {

// Finds the BBS and the configuration and fills the process-wide
// SystemConfig, or writes the failure's message and ends the program
// (ProgramExit with status 1).
void discoverConfiguration();

// The whole run of ktool for one command line (empty: menu mode). Returns the
// exit status: 0 when every command did its work, 1 when start-up failed or the
// error trap ended the program, 2 when a command refused.
int runKtool(const std::string& commandTail);

}  // namespace kt
