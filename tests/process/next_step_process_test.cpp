// What the sysop is told to do next: one line on standard error beside the
// screen's message, which stays as it is.
#include <gtest/gtest.h>

#include <cstdio>

#include "common/text.h"
#include "process/ktool_process.h"
#include "support/host_files.h"

namespace kt::fixture {
namespace {

using NextStepProcess = KtoolProcessTest;

TEST_F(NextStepProcess, StartupFailuresSayWhatToSet) {
  auto noBbs = environment_;
  noBbs.erase("KBBS");
  ProcessResult unset = runKtool({"HELP"}, noBbs);
  EXPECT_EQ(unset.exitStatus, 1);
  EXPECT_EQ(unset.output, bannerText() + "KBBS environment variable not found.");
  EXPECT_EQ(unset.errors,
            "ktool: set KBBS to the BBS directory and KBBS_DRIVES to the drive map; see ktool(1)\n");

  writeHostFile(bbs_.bbsDir() + "LANGUAGE.CTL", "french\r\n");
  ProcessResult named = run({"HELP"});
  EXPECT_EQ(named.exitStatus, 1);
  EXPECT_EQ(named.output, bannerText() + "Can't find FRENCH.LNG language file.\n\n");
  EXPECT_EQ(named.errors, "ktool: looked for FRENCH.LNG (named in " + bbs_.bbsDir() + "language.ctl) in " +
                              bbs_.bbsDir() + "; put the language file there or name another in language.ctl\n");

  writeHostFile(bbs_.bbsDir() + "LANGUAGE.CTL", "");
  std::remove((bbs_.bbsDir() + "ENGLISH.LNG").c_str());
  ProcessResult none = run({"HELP"});
  EXPECT_EQ(none.exitStatus, 1);
  EXPECT_EQ(none.errors, "ktool: looked for DEFAULT.LNG and *.LNG in " + bbs_.bbsDir() +
                             "; put the BBS's language file there\n");
}

// The trap's line names the file the failing call worked on, as the command
// named it and as the host path, with the system's reason.
TEST_F(NextStepProcess, TheTrapNamesTheFileAndTheReason) {
  auto mapped = environment_;
  mapped["KBBS_DRIVES"] = "C=/dev";
  ProcessResult full = runKtool({"HELP", ">>", "C:\\FULL"}, mapped);
  EXPECT_EQ(full.exitStatus, 1);
  EXPECT_EQ(afterDateLine(full.output), "Error 61 occurred in module UTILITY.  See manual for details.\n");
  EXPECT_EQ(full.errors, "ktool: write C:\\FULL (/dev/full): no space left on device\n");

  // A failure that names no file says what it found.
  writeHostFile(bbs_.root() + "/DORINFO1.DEF", "ONE LINE\r\n");
  ProcessResult shortFile = run({"DOORBAUD", "DORINFO1.DEF", "9600"}, bbs_.root());
  EXPECT_EQ(shortFile.exitStatus, 1);
  EXPECT_EQ(shortFile.errors, "ktool: door information file of 1 lines: input past end of file\n");
}

}  // namespace
}  // namespace kt::fixture
