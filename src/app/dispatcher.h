#pragma once
#include <string>

namespace kt {

// Runs one command line: redirection, keyword, handler.
void dispatchCommand(const std::string& line);

}  // namespace kt
