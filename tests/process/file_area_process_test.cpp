// ktool as a process on file areas: the nightly order of counters, PACKFILES
// and SORTFILES on lists of drive C:, with their stamps kept.
#include <gtest/gtest.h>

#include "common/text.h"
#include "platform/env.h"
#include "process/ktool_process.h"
#include "support/file_area_builders.h"
#include "support/host_files.h"

namespace kt::fixture {
namespace {

// A fixed moment in the past, so a list that kept the time of its rewriting would differ.
const DateTime kListStamp{1993, 11, 30, 22, 10, 4};

class FileAreaProcess : public ::testing::Test {
 protected:
  void SetUp() override {
    // Counters look like [02]: two digits between brackets.
    bbs_.kconfig.counterOpen = '[';
    bbs_.kconfig.counterClose = ']';
    bbs_.kconfig.counterWidth = 2;
    bbs_.writeConfiguration();
    helpDir_ = bbs_.root() + "/HELP";
    makeHostDirs(helpDir_);
    writeHostFile(helpDir_ + "/ktool.h01", crlfLines({"*main*", "Main help.", "*end*"}));
    environment_ = ktoolEnvironment(bbs_, helpDir_);
    // Drive C: is a directory of the test BBS, so DOS paths in the configuration and the log lead
    // to files below it.
    environment_["KBBS_DRIVES"] = "C=" + bbs_.root() + "/C";
    writeHostFile(bbs_.bbsDir() + "FLSEARCH.BBS",
                  flsearchBytes({{"Uploads", "C:\\Files\\Uploads"}, {"Games", "c:\\files\\games"}}));
    makeHostDirs(uploads_);
    makeHostDirs(games_);
    // GONE.ZIP is listed below but not created, which makes its entry the one PACKFILES removes.
    for (const char* name : {"B.ZIP", "A.ZIP"}) writeHostFile(uploads_ + name, "");
    writeHostFile(uploads_ + "FILES.BBS", crlfLines({" Uploads", fileListEntry("B.ZIP", "01", "bee"), " >more on B",
                                                      fileListEntry("GONE.ZIP", "05", "gone"), " >more on it",
                                                      fileListEntry("A.ZIP", "02", "ay")}));
    // These entries have no counter yet, so a first download has to insert one.
    writeHostFile(games_ + "files.bbs", crlfLines({"Z.ZIP zed", "Y.ZIP why"}));
    writeHostFile(games_ + "Z.ZIP", "");
    writeHostFile(games_ + "Y.ZIP", "");
    makeHostDirs(bbs_.root() + "/C/LOGS");
    // The log spells the paths in capitals, unlike the area table and the directories, so matching
    // must ignore case.
    writeHostFile(bbs_.root() + "/C/LOGS/FD.LOG", crlfLines({"+ 21 Dec 03:10:11 XMIT  Sent C:\\FILES\\UPLOADS\\A.ZIP; x",
                                                             "+ 21 Dec 03:10:12 XMIT  Sent C:\\FILES\\GAMES\\Y.ZIP; x"}));
    // Done after the lists are written, because writing sets a new modification time.
    for (const std::string& list : {uploads_ + "FILES.BBS", games_ + "files.bbs"})
      realEnv().setFileStamp(list, kListStamp);
  }
  std::string run(const std::vector<std::string>& arguments) {
    ProcessResult result = runKtool(arguments, environment_, bbs_.root());
    EXPECT_EQ(result.exitStatus, 0) << result.errors;
    return afterDateLine(result.output);
  }

  TempBbs bbs_;
  std::string helpDir_;
  std::map<std::string, std::string> environment_;
  // Built from bbs_, so bbs_ must stay declared above these two.
  std::string uploads_ = bbs_.root() + "/C/Files/Uploads/";
  std::string games_ = bbs_.root() + "/C/Files/games/";
};

TEST_F(FileAreaProcess, CountersThenPackThenSortKeepEveryListsStamp) {
  // The order matters, as each command works on what the one before left. A.ZIP goes from 02 to
  // 03, and Y.ZIP starts at 01.
  EXPECT_EQ(run({"FDCOUNT", "c:\\logs\\fd.log"}),
            "Front Door Download Counter\n---------------------------\n"
            "File: A.ZIP          Area: Uploads                        03\n"
            "File: Y.ZIP          Area: Games                          01\n"
            "\n 2 files sent, 0 files received\n\nActive: 00:00:00\n");
  // The continuation line goes with its entry; left behind, " >more on it" would attach itself to
  // B.ZIP.
  EXPECT_EQ(run({"PACKFILES", "ALL"}),
            "Pack Files Lists\n----------------\nDirectory: Uploads\nC:\\FILES\\UPLOADS\\GONE.ZIP\n >more on it\n"
            "Directory: Games\n\nTotal Files Removed: 1\n\nActive: 00:00:00\n");
  EXPECT_EQ(run({"SORTFILES", "ALL"}),
            "Sort Files List\n---------------\nSorting C:\\FILES\\UPLOADS\\FILES.BBS\n"
            "Sorting C:\\FILES\\GAMES\\FILES.BBS\nActive: 00:00:00\n");
  // A.ZIP moves ahead of B.ZIP, whose continuation line moves with it, and the title line stays on
  // top.
  EXPECT_EQ(readHostFile(uploads_ + "FILES.BBS"),
            crlfLines({" Uploads", fileListEntry("A.ZIP", "03", "ay"), fileListEntry("B.ZIP", "01", "bee"), " >more on B"}));
  // Only the downloaded file gained a counter; Z.ZIP keeps its line as written.
  EXPECT_EQ(readHostFile(games_ + "files.bbs"), crlfLines({"Y.ZIP        [01] why", "Z.ZIP zed"}));
  for (const std::string& list : {uploads_ + "FILES.BBS", games_ + "files.bbs"})
    EXPECT_EQ(realEnv().fileStamp(list), kListStamp) << list;
  // FDCOUNT also adds its totals to the log it has read.
  EXPECT_TRUE(endsWith(readHostFile(bbs_.root() + "/C/LOGS/FD.LOG"), " 2 files sent, 0 files received\r\n"));
}

}  // namespace
}  // namespace kt::fixture
