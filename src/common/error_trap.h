#pragma once
// The program-wide trap of each module: an unforeseen failure prints one line
// naming its error number and module, and ends the program with status 1.
#include <string>
#include <utility>

#include "platform/dos_error.h"

namespace kt {

// "Error N occurred in module NAME.  See manual for details." then ProgramExit{1}.
[[noreturn]] void endThroughErrorTrap(const DosError& error, const std::string& module);

template <typename Body>
void runWithErrorTrap(const std::string& module, Body&& body) {
  try {
    std::forward<Body>(body)();
  } catch (const DosError& error) {
    endThroughErrorTrap(error, error.module().empty() ? module : error.module());
  }
}

}  // namespace kt
