#pragma once
#include <string>

namespace kt {

// The command line as typed after the program name: the words the shell
// passed, joined by blanks, blanks removed at both ends, case kept.
std::string commandTail(int argc, const char* const* argv);

}  // namespace kt
