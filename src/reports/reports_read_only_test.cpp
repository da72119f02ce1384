// The reports only read: whatever they find, they take no lock and
// leave every file of the BBS as it was; a failure to read ends the program
// through the REPORTS error trap.
#include <gtest/gtest.h>

#include "app/dispatcher.h"
#include "common/program_exit.h"
#include "support/file_area_builders.h"
#include "support/message_builders.h"
#include "support/report_test_bbs.h"
#include "support/system_table_builders.h"
#include "support/user_builders.h"

namespace kt {
namespace {

using namespace fixture;

// Each entry is a whole command line for dispatchCommand. ALIAS is left out because it writes
// files; it has a test of its own below.
const char* const kReports[] = {"INFO",           "BOARDS",         "LIMITS",
                                "BBSLIST",        "FILES",          "USERLIST CITY ALIAS COMMENT",
                                "USERLIST FORM",  "FINDUSERS /S10", "SEARCHUSERS ANN"};

// FILES creates the announcement marker when it is missing (its documented
// use); with the marker in place it too changes nothing.
void writeMarker(const ReportTestBbs& t) { writeHostFile(t.bbs.root() + "/announce", ""); }

// Gives the reports one user, one message and an entry in each table, so that they have records to
// read instead of stopping at a missing file.
void writeWholeBbs(const ReportTestBbs& t) {
  writeMarker(t);
  UserBaseBuilder users;
  users.add(UserRecordBuilder("Ann Lee").lastCall("12-21-93"), {}, LastReadRecordBuilder().board(1, 1));
  users.write(t.bbs.bbsDir());
  MessageBaseBuilder messages;
  messages.add({.board = 1});
  messages.writeTo(t.bbs.msgBaseDir());
  writeHostFile(t.bbs.msgBaseDir() + "LASTREAD.BBS", std::string(400, '\0'));
  writeHostFile(t.bbs.bbsDir() + "SYSINFO.BBS", SystemInfoBuilder{.lastCaller = "Ann Lee"}.bytes());
  writeHostFile(t.bbs.bbsDir() + "BOARDS.BBS", BoardsBuilder{.names = {{1, "General"}}}.bytes());
  writeHostFile(t.bbs.bbsDir() + "LIMITS.BBS", limitsBytes({{.security = 10}}));
  writeHostFile(t.bbs.bbsDir() + "BBSLIST.BBS", bbsListBytes({{.systemName = "Other BBS"}}));
  // The area path must name the directory that the two writeOnC calls below fill, or the area
  // would have no files to list.
  writeHostFile(t.bbs.bbsDir() + "FLSEARCH.BBS", flsearchBytes({{.areaName = "One", .areaPath = "C:\\FILES"}}));
  t.writeOnC("C:\\FILES\\A.ZIP", "a");
  t.writeOnC("C:\\FILES\\FILES.BBS", "A.ZIP  [01] A file\r\n");
}

TEST(ReportsReadOnly, NoReportChangesAnythingOrLocks) {
  ReportTestBbs t;
  writeWholeBbs(t);
  for (const char* report : kReports) {
    // The snapshot and the reset are made anew for each report, so that a change or a lock is
    // charged to the report that caused it.
    const auto before = t.snapshot();
    t.fake.reset();
    dispatchCommand(report);
    EXPECT_EQ(t.snapshot(), before) << report;
    // Equal snapshots alone would miss a file rewritten with the same bytes, or a lock taken and
    // released again; the counted operations show both.
    EXPECT_EQ(t.fake.count(fault_op::kMutating | fault_op::kLock), 0) << report;
  }
}

// ALIAS writes its two display files in textPath, and nothing else.
std::map<std::string, std::string> withoutAliasLists(std::map<std::string, std::string> files, const ReportTestBbs& t) {
  // The map is a copy, so the caller's snapshot stays whole. Erasing a name that is not there does
  // nothing, which lets the same function serve a snapshot taken before the lists exist.
  files.erase(t.bbs.textDir() + "alias.ans");
  files.erase(t.bbs.textDir() + "alias.asc");
  return files;
}

TEST(ReportsReadOnly, AliasWritesItsListsAndChangesNothingElse) {
  ReportTestBbs t;
  // The first pass runs on a BBS without the files of writeWholeBbs, the second with them. In the
  // second pass the lists of the first are already there and are written over.
  for (bool withBbs : {false, true}) {
    if (withBbs) writeWholeBbs(t);
    const auto before = t.snapshot();
    t.fake.reset();
    dispatchCommand("ALIAS");
    const auto after = t.snapshot();
    EXPECT_EQ(after.count(t.bbs.textDir() + "alias.ans"), 1u);
    EXPECT_EQ(after.count(t.bbs.textDir() + "alias.asc"), 1u);
    EXPECT_EQ(withoutAliasLists(after, t), withoutAliasLists(before, t)) << withBbs;
    // Only locks are counted here, since writing the two lists is itself a change.
    EXPECT_EQ(t.fake.count(fault_op::kLock), 0);
  }
}

TEST(ReportsReadOnly, ABbsWithoutItsFilesStaysWithoutThem) {
  ReportTestBbs t;
  // Without the marker, FILES would create it and the snapshots would differ for a reason this
  // test is not about.
  writeMarker(t);
  for (int tables = 0; tables < 2; ++tables) {
    // Then the tables alone, without user files, message base or file areas.
    if (tables) {
      writeHostFile(t.bbs.bbsDir() + "SYSINFO.BBS", SystemInfoBuilder{.lastCaller = "Ann Lee"}.bytes());
      writeHostFile(t.bbs.bbsDir() + "BOARDS.BBS", BoardsBuilder{.names = {{1, "General"}}}.bytes());
      writeHostFile(t.bbs.bbsDir() + "LIMITS.BBS", limitsBytes({{.security = 10}}));
      writeHostFile(t.bbs.bbsDir() + "BBSLIST.BBS", bbsListBytes({{.systemName = "Other BBS"}}));
    }
    for (const char* report : kReports) {
      // Taken inside the loop, after the tables of the second round are written, so the test's own
      // files are not seen as changes.
      const auto before = t.snapshot();
      dispatchCommand(report);
      EXPECT_EQ(t.snapshot(), before) << report << tables;
    }
  }
}

TEST(ReportsReadOnly, AFailureToReadEndsTheProgramThroughTheReportsTrap) {
  ReportTestBbs t;
  writeWholeBbs(t);
  for (const char* report : kReports) {
    t.screen.clear();
    t.fake.reset();
    // The read failure is armed anew for each report, after the reset and just before the
    // dispatch, so that writing the BBS is not hit by it.
    t.fake.failAt(fault_op::kRead, 1);
    // Starting from 0 makes a report that returns normally fail the check below, just as a wrong
    // exit status would.
    int status = 0;
    try {
      dispatchCommand(report);
    } catch (const ProgramExit& exit) {
      status = exit.status;
    }
    EXPECT_EQ(status, 1) << report;
    // Only the end is compared, because a report may have written its heading before the read
    // fails, as LIMITS does.
    EXPECT_TRUE(t.screen.text().ends_with("Error 61 occurred in module REPORTS.  See manual for details.\r\n"))
        << report << t.screen.text();
  }
  t.fake.reset();
}

}  // namespace
}  // namespace kt
