#pragma once
#include <string>

#include "menu/console.h"

namespace kt {

// Shows one topic of the full-screen help file ktool.h02 in the program directory.
void showHelpViewer(Console& console, const std::string& topic);

}  // namespace kt
