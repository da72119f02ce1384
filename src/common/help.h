#pragma once
#include <string>

namespace kt {

// Prints one topic of the help file ktool.h01 in the program directory.
void showHelp(const std::string& topic);

}  // namespace kt
