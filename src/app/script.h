#pragma once
#include <string>

namespace kt {

// AUTO: runs every line of a script file through the dispatcher. A refused
// line does not stop the script; the run ends with the highest status of its
// lines (a refusal is 2; the error trap ends the program with 1).
void runScript(const std::string& arguments);

}  // namespace kt
