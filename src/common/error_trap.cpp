/*
 * Reports a DosError on the screen, then leaves by an exception, so destructors run during
 * unwinding.
 */
#include "common/error_trap.h"

#include "common/format.h"
#include "common/output_channel.h"
#include "common/program_exit.h"

namespace kt {

void endThroughErrorTrap(const DosError& error, const std::string& module) {
  // The number text brings its own leading blank.
  writeLine("Error" + defaultNumberText(error.code()) + " occurred in module " + module +
            ".  See manual for details." + crlf(1));
  throw ProgramExit{1};
}

}  // namespace kt
