#pragma once
// The program-wide trap of each module: an unforeseen failure prints one line
// naming its error number and module, and ends the program with status 1.
#include <string>
#include <utility>

#include "platform/dos_error.h"

namespace kt {

// "Error N occurred in module NAME.  See manual for details." then ProgramExit{1}.
// Standard error gets the sysop's note (errorTrapNote) as well.
[[noreturn]] void endThroughErrorTrap(const DosError& error, const std::string& module);

// One line for standard error naming what failed: the call, the path it worked
// on with its host path in parentheses when they differ, and the system's
// error text, e.g. "ktool: write C:\BBS\USERS.BBS (/srv/bbs/BBS/USERS.BBS):
// permission denied". `hostPath` is the host path of error.path().
std::string errorTrapNote(const DosError& error, const std::string& hostPath);

template <typename Body>
void runWithErrorTrap(const std::string& module, Body&& body) {
  try {
    std::forward<Body>(body)();
  } catch (const DosError& error) {
    endThroughErrorTrap(error, error.module().empty() ? module : error.module());
  }
}

}  // namespace kt
