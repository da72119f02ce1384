/*
 * Runs bodies under the trap while the screen is captured, and compares the exit status and the
 * printed lines.
 */
#include "common/error_trap.h"

#include <gtest/gtest.h>

#include "common/output_channel.h"
#include "common/program_exit.h"

namespace kt {
namespace {

// Returns the status the trap ends with, or -1 when no ProgramExit arrives.
int trappedStatus(const std::string& module, const DosError& error) {
  try {
    runWithErrorTrap(module, [&] { throw error; });
  } catch (const ProgramExit& exit) {
    return exit.status;
  }
  return -1;
}

TEST(ErrorTrap, PrintsNumberAndModuleAndEndsWithStatusOne) {
  ScreenCapture screen;
  EXPECT_EQ(trappedStatus("USERS", DosError(53, "users.bbs")), 1);
  // This error names its own module, which takes precedence over the one given to the trap.
  EXPECT_EQ(trappedStatus("USERS", DosError(61, "redirect file", "UTILITY")), 1);
  EXPECT_EQ(screen.text(),
            "Error 53 occurred in module USERS.  See manual for details.\r\n"
            "Error 61 occurred in module UTILITY.  See manual for details.\r\n");
}

TEST(ErrorTrap, LetsNormalRunsThrough) {
  ScreenCapture screen;
  bool ran = false;
  runWithErrorTrap("KTOOL", [&] { ran = true; });
  EXPECT_TRUE(ran);
  EXPECT_EQ(screen.text(), "");
}

}  // namespace
}  // namespace kt
