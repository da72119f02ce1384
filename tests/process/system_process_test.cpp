// ktool as a process on the system files: the nightly order HIDELOCAL,
// FDCALLERS and TRIMLOG on drive C:, and a file-system failure reported by the
// error trap of the system-files module.
#include <gtest/gtest.h>

#include "process/ktool_process.h"
#include "support/caller_builders.h"
#include "support/host_files.h"

namespace kt::fixture {
namespace {

class SystemProcess : public KtoolProcessTest {
 protected:
  void SetUp() override {
    KtoolProcessTest::SetUp();
    environment_["KBBS_DRIVES"] = "C=" + bbs_.root() + "/C";
    environment_["FD"] = "C:\\FD";
    makeHostDirs(bbs_.root() + "/C/FD/");
    writeHostFile(bbs_.root() + "/C/FD/lastcall.fd",
                  std::string(mailerLastCall("Hub 2:280/0", "Utrecht", 1041725400).bytes()));
  }
};

TEST_F(SystemProcess, HidesLocalCallsAndAddsTheMailersLastCall) {
  writeCallersLog(bbs_.bbsDir(), {CallerRecordBuilder("Sysop").call("01-04-03", "22:00", "22:30").baud(0)});
  ProcessResult hide = run({"HIDELOCAL", "2400"});
  EXPECT_EQ(hide.exitStatus, 0);
  EXPECT_EQ(afterDateLine(hide.output),
            "Hide Local Callers\n------------------\nConverting local calls to 2400 baud.\n\nActive: 00:00:00\n");
  ProcessResult mail = run({"FDCALLERS"});
  EXPECT_EQ(mail.exitStatus, 0);
  EXPECT_EQ(afterDateLine(mail.output), "Update Last Callers From Front Door\n"
                                        "-----------------------------------\n"
                                        "Adding Hub 2:280/0 (Mail)\n\nActive: 00:00:00\n");
  CallerRecordBuilder added("Hub 2:280/0 (Mail)");
  added.city("Utrecht").line(1).call("01-05-03", "00:10", "00:10");
  EXPECT_EQ(readHostFile(bbs_.bbsDir() + "CALLERS.BBS"),
            callersLogBytes({CallerRecordBuilder("Sysop").call("01-04-03", "22:00", "22:30").baud(2400), added}));
}

TEST_F(SystemProcess, AFileSystemFailureEndsInTheSystemModulesErrorLine) {
  makeHostDirs(bbs_.bbsDir() + "CALLERS.BBS/");  // a directory where the log should be
  ProcessResult result = run({"FDCALLERS"});
  EXPECT_EQ(result.exitStatus, 1);
  const std::string output = afterDateLine(result.output);
  EXPECT_TRUE(output.find("occurred in module SYSTEM.  See manual for details.\n") != std::string::npos) << output;
}

}  // namespace
}  // namespace kt::fixture
