#pragma once
#include <string>

namespace kt {

// Runs one command line: redirection, keyword, handler. An unknown command, a
// redirect that could not be made and help shown that was not asked for are
// noted as refusals (command_refusal.h).
void dispatchCommand(const std::string& line);

}  // namespace kt
