#pragma once
#include <string>

namespace kt {

// Finds the BBS and the configuration and fills the process-wide
// SystemConfig, or writes the failure's message and ends the program
// (ProgramExit with status 1).
void discoverConfiguration();

// The whole run of ktool for one command line (empty: menu mode). Returns the
// exit status.
int runKtool(const std::string& commandTail);

}  // namespace kt
