#pragma once
// For the process tests that run ktool while a node appends: a test BBS with
// drive C: on ROOT/C and one file area, Uploads (C:\FILES\UPLOADS), whose
// FILES.BBS holds a head line, the entries of two files on disk (one with a
// description line under it) and the entry of a file that is gone; ktool's
// environment on it.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "process/ktool_process.h"
#include "support/file_area_builders.h"
#include "support/host_files.h"
#include "support/kept_pieces.h"
#include "support/temp_bbs.h"

namespace kt::fixture {

class LiveNodeBbs : public ::testing::Test {
 protected:
  void SetUp() override {
    bbs_.kconfig.counterOpen = '[';
    bbs_.kconfig.counterClose = ']';
    bbs_.kconfig.counterWidth = 2;
    bbs_.writeConfiguration();
    helpDir_ = bbs_.root() + "/HELP";
    writeHostFile(helpDir_ + "/ktool.h01", crlfLines({"*main*", "Main help.", "*end*"}));
    environment_ = ktoolEnvironment(bbs_, helpDir_);
    environment_["KBBS_DRIVES"] = "C=" + bbs_.root() + "/C";
    writeHostFile(bbs_.bbsDir() + "FLSEARCH.BBS", flsearchBytes({{"Uploads", "C:\\FILES\\UPLOADS"}}));
    for (const char* name : {"A.ZIP", "B.ZIP"}) writeHostFile(uploads() + name, "");
    writeHostFile(list(), kListBefore);
  }

  // Runs ktool in the BBS's root directory; the run must end well.
  void runWell(const std::vector<std::string>& arguments) {
    const ProcessResult result = runKtool(arguments, environment_, bbs_.root());
    EXPECT_EQ(result.exitStatus, 0) << result.output << result.errors;
  }

  // Entries of files LEAVE01.ZIP .. that are there now and that the test
  // takes away one at a time (takeAway), so that every PACKFILES run has an
  // entry to drop.
  void listFilesToTakeAway(int count) {
    std::string entries;
    for (int number = 1; number <= count; ++number) {
      writeHostFile(uploads() + leaving(number), "");
      entries += fileListEntry(leaving(number), "01", "leaves") + "\r\n";
    }
    appendHostFile(list(), entries);
  }
  void takeAway(int number) { std::remove((uploads() + leaving(number)).c_str()); }
  // The entry of a file not yet taken away.
  static std::string entryOfLeaving(int number) { return fileListEntry(leaving(number), "01", "leaves"); }
  static std::string leaving(int number) {
    return "LEAVE" + std::string(number < 10 ? "0" : "") + std::to_string(number) + ".ZIP";
  }

  std::string onDrive(const std::string& relative) const { return bbs_.root() + "/C/" + relative; }
  std::string uploads() const { return onDrive("FILES/UPLOADS/"); }
  std::string list() const { return uploads() + "FILES.BBS"; }

  // The list's pieces (fileListEntriesOf) that every command keeps.
  static std::vector<std::string> entriesKept() {
    return {" Uploads", fileListEntry("A.ZIP", "02", "ay"), fileListEntry("B.ZIP", "01", "bee") + "\r\n >more on B"};
  }

  static inline const std::string kListBefore =
      crlfLines({" Uploads", fileListEntry("B.ZIP", "01", "bee"), " >more on B",
                 fileListEntry("GONE.ZIP", "05", "gone"), " >more on it", fileListEntry("A.ZIP", "02", "ay")});

  TempBbs bbs_;
  std::string helpDir_;
  std::map<std::string, std::string> environment_;
};

// Expects `path` to hold just what `kept` says, split as `split` splits it.
inline void expectKept(const std::string& path, FilePieces (*split)(std::string_view), const KeptPieces& kept,
                       const std::string& context) {
  EXPECT_EQ(checkKept(split(readHostFile(path)), kept).text(), "") << path << "\n" << context;
}

}  // namespace kt::fixture
