// ktool as a process on the lists of other systems: NODE2BBS writes the BBS
// list into the directory it runs in, finding the nodelist through the drive
// map; a broken nodelist ends in the system-files module's error line with the
// old list in place.
#include <gtest/gtest.h>

#include "process/ktool_process.h"
#include "support/config_builders.h"
#include "support/host_files.h"
#include "support/system_table_builders.h"

namespace kt::fixture {
namespace {

class NodelistProcess : public KtoolProcessTest {
 protected:
  void SetUp() override {
    KtoolProcessTest::SetUp();
    environment_["KBBS_DRIVES"] = "C=" + bbs_.root() + "/C";
    bbs_.kconfig.nodelistDir = "C:\\NODES";
    bbs_.writeConfiguration();
    makeHostDirs(work());
    writeHostFile(work() + "BBSLIST.BBS", oldList());
  }
  std::string work() const { return bbs_.root() + "/C/WORK/"; }
  static std::string oldList() { return bbsListBytes({{.systemName = "Old", .address = "1:1/1"}}); }
  void writeNodelist(const std::string& text) const {
    makeHostDirs(bbs_.root() + "/C/NODES/");
    writeHostFile(bbs_.root() + "/C/NODES/NODELIST.351", text);
  }
};

TEST_F(NodelistProcess, BuildsTheListInTheCurrentDirectory) {
  writeNodelist(crlfLines({"Zone,2,Z,Here,Al,1,9600", "Host,63,N,Here,Al,1,9600", ",1,Some_BBS,Here,Jan,31-2,2400,CM"}));
  ProcessResult result = run({"NODE2BBS", "2:63"}, work());
  EXPECT_EQ(result.exitStatus, 0);
  EXPECT_EQ(afterDateLine(result.output), "Creating BBS Directory\n----------------------\n"
                                          "Including Zone 2, Net 63\n\nSome BBS\n\n"
                                          "Total systems included: 1\nActive: 00:00:00\n");
  EXPECT_EQ(readHostFile(work() + "BBSLIST.BBS"),
            bbsListBytes({{.systemName = "Some BBS", .sysopName = "Jan", .phone = "31-2", .speed = 2400,
                           .open24Hours = true, .address = "2:63/1"}}));
}

TEST_F(NodelistProcess, ABrokenNodelistEndsInTheSystemModulesErrorLine) {
  writeNodelist(crlfLines({"Zone,2,Z,Here,Al,1,9600", "Host,63,N,Here,Al,1,9600", ",1,Cut"}));
  ProcessResult result = run({"NODE2BBS", "2:63"}, work());
  EXPECT_EQ(result.exitStatus, 1);
  EXPECT_EQ(afterDateLine(result.output), "Creating BBS Directory\n----------------------\n"
                                          "Including Zone 2, Net 63\n\n"
                                          "Error 62 occurred in module SYSTEM.  See manual for details.\n");
  EXPECT_EQ(readHostFile(work() + "BBSLIST.BBS"), oldList());
}

}  // namespace
}  // namespace kt::fixture
