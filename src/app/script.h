#pragma once
#include <string>

namespace kt {

// AUTO: runs every line of a script file through the dispatcher.
void runScript(const std::string& arguments);

}  // namespace kt
