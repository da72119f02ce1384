/*
 * Runs bodies under runWithErrorTrap and compares the captured screen text and the exit status,
 * then checks the wording of errorTrapNote directly with errors built by hand.
 */
#include "common/error_trap.h"

#include <gtest/gtest.h>

#include <cerrno>

#include "common/output_channel.h"
#include "common/program_exit.h"

namespace kt {
namespace {

int trappedStatus(const std::string& module, const DosError& error) {
  try {
    runWithErrorTrap(module, [&] { throw error; });
  } catch (const ProgramExit& exit) {
    return exit.status;
  }
  // Reached only when the trap returned without ProgramExit; -1 differs from the status 1 the
  // tests expect.
  return -1;
}

TEST(ErrorTrap, PrintsNumberAndModuleAndEndsWithStatusOne) {
  ScreenCapture screen;
  EXPECT_EQ(trappedStatus("USERS", DosError(53, "users.bbs")), 1);
  // The module stored in the error, UTILITY, wins over the USERS handed to the trap.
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

TEST(ErrorTrap, NoteNamesThePathAndTheSystemsReason) {
  DosError denied(dos_error::kPermissionDenied, "write C:\\BBS\\USERS.BBS: Permission denied");
  // Once a place is set, the note is built from it and the what() text is left out.
  denied.setPlace("write", "C:\\BBS\\USERS.BBS", EACCES);
  EXPECT_EQ(errorTrapNote(denied, "/srv/bbs/BBS/USERS.BBS"),
            "write C:\\BBS\\USERS.BBS (/srv/bbs/BBS/USERS.BBS): permission denied");
  DosError full(dos_error::kDiskFull, "write /srv/bbs/x");
  // With errno 0 the reason comes from the DOS number, and a host path equal to the path is not
  // repeated in parentheses.
  full.setPlace("write", "/srv/bbs/x", 0);
  EXPECT_EQ(errorTrapNote(full, "/srv/bbs/x"), "write /srv/bbs/x: disk full");
  EXPECT_EQ(errorTrapNote(DosError(dos_error::kInputPastEnd, "DORINFO1.DEF is too short"), ""),
            "DORINFO1.DEF is too short: input past end of file");
  EXPECT_EQ(errorTrapNote(DosError(dos_error::kBadRecordNumber, ""), ""), "bad record number");
}

}  // namespace
}  // namespace kt
