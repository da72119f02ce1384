/*
 * Runs ATTACH through dispatchCommand on a test BBS and checks the screen, the copied file and the
 * files.bbs of the user's directory. AttachTest sets up two users, an attach directory and one
 * source file, and its tests run several attachments in turn on that state. AttachFaultTest stops
 * one attachment a step later each round and reruns it, until a run gets through without being
 * stopped.
 */
#include <gtest/gtest.h>

#include "fileareas/file_area_commands.h"
#include "support/file_area_test_bbs.h"
#include "support/stopped_run.h"
#include "support/user_builders.h"

namespace kt {
namespace {

using fixture::crlfLines;
const std::string kHeading = fixture::headingOf("Local File Attach");
// The user's directory is named by the CRC of the name as the user base
// stores it: John Smith, whatever case the sysop typed.
const std::string kJohnsDirectory = "C:\\BBS\\ATTACH\\30DFF8E7";
const DateTime kFileStamp{1993, 10, 2, 8, 30, 0};

struct AttachTest : testing::Test {
  AttachTest() {
    // Lower case here, while kJohnsDirectory is upper case: attachCommand upper-cases the setting
    // before it builds or prints a path.
    bbs.bbs.kconfig.userFilesDir = "c:\\bbs\\attach";
    bbs.bbs.writeConfiguration();
    fixture::UserBaseBuilder users;
    users.add(fixture::UserRecordBuilder("Ann Lee")).add(fixture::UserRecordBuilder("John Smith"));
    users.write(bbs.bbs.bbsDir());
    // Only the parent is made; John's own directory is left for the first attachment to create.
    bbs.makeDirectory("C:\\BBS\\ATTACH");
    bbs.write("C:\\TEMP\\REPORT.ZIP", "report bytes");
    bbs.setStamp("C:\\TEMP\\REPORT.ZIP", kFileStamp);
  }
  std::string run(const std::string& commandLine) {
    bbs.screen.clear();
    dispatchCommand(commandLine);
    return bbs.screen.text();
  }
  std::string copying(const std::string& name = "REPORT.ZIP", const std::string& from = "C:\\TEMP\\REPORT.ZIP") {
    return "Copying " + from + " -> " + kJohnsDirectory + "\\" + name + "\r\n";
  }
  fixture::FileAreaTestBbs bbs;
  const std::string list = kJohnsDirectory + "\\files.bbs";
};

TEST_F(AttachTest, CopiesTheFileIntoTheUsersDirectoryAndEntersIt) {
  EXPECT_EQ(run("ATTACH JOHN_smith C:\\TEMP\\REPORT.ZIP Quarterly_report"), kHeading + copying());
  EXPECT_EQ(bbs.read(kJohnsDirectory + "\\REPORT.ZIP"), "report bytes");
  EXPECT_EQ(bbs.stampOf(kJohnsDirectory + "\\REPORT.ZIP"), kFileStamp);
  EXPECT_EQ(bbs.read("C:\\TEMP\\REPORT.ZIP"), "report bytes");
  EXPECT_EQ(bbs.read(list), crlfLines({"REPORT.ZIP    Quarterly report", " >Attached by Sysop"}));

  // A second file goes below the first, after a list ending that readers would miss.
  bbs.write(list, bbs.read(list) + "\x1a");
  bbs.write("C:\\TEMP\\A_VERY_LONG_NAME.TXT", "text");
  // With forward slashes the name is still what follows the last separator, and the source is
  // printed as typed.
  EXPECT_EQ(run("ATTACH John_Smith C:/TEMP/A_VERY_LONG_NAME.TXT"),
            kHeading + copying("A_VERY_LONG_NAME.TXT", "C:/TEMP/A_VERY_LONG_NAME.TXT"));
  // The \x1a is gone, so the new lines don't end up behind it. The command had no third word,
  // hence "Not Commented."
  EXPECT_EQ(bbs.read(list), crlfLines({"REPORT.ZIP    Quarterly report", " >Attached by Sysop",
                                       "A_VERY_LONG_NAME.TXT Not Commented.", " >Attached by Sysop"}));
  EXPECT_EQ(bbs.namesIn(kJohnsDirectory), (std::vector<std::string>{"A_VERY_LONG_NAME.TXT", "REPORT.ZIP", "files.bbs"}));
}

// The name column is 14 wide: a name that fills or passes it is kept apart
// from the description by one blank.
TEST_F(AttachTest, ANameOfTheColumnsWidthOrLongerGetsOneBlankBeforeTheDescription) {
  // The names are 13, 14 and 19 characters long. One blank pads the first to column 14; the others
  // leave no room in the column, so their blank comes after it.
  const struct {
    const char* name;
    const char* entry;
  } cases[] = {
      {"ABCDEFGHI.ZIP", "ABCDEFGHI.ZIP Quarterly report"},
      {"ABCDEFGHIJ.ZIP", "ABCDEFGHIJ.ZIP Quarterly report"},
      {"REPORTOFTHEYEAR.ZIP", "REPORTOFTHEYEAR.ZIP Quarterly report"},
  };
  // Grows with each case, as all three go into the same list.
  std::string expected;
  for (const auto& c : cases) {
    bbs.write(std::string("C:\\TEMP\\") + c.name, "bytes");
    run(std::string("ATTACH John_Smith C:\\TEMP\\") + c.name + " Quarterly_report");
    expected += std::string(c.entry) + "\r\n >Attached by Sysop\r\n";
    EXPECT_EQ(bbs.read(list), expected) << c.name;
  }
}

TEST_F(AttachTest, RefusalsChangeNothing) {
  const std::string kconfig = bbs.bbs.bbsDir() + "KCONFIG.BBS";
  EXPECT_EQ(run("ATTACH Nobody C:\\TEMP\\REPORT.ZIP"), kHeading + "Nobody not found in user base.\r\n");
  EXPECT_EQ(run("ATTACH Ann_Lee C:\\TEMP\\MISSING.ZIP"), kHeading + "C:\\TEMP\\MISSING.ZIP not found.");
  EXPECT_EQ(run("ATTACH Ann_Lee C:\\TEMP"), kHeading + "C:\\TEMP not found.");
  // No such file exists yet, so the existence check answers first; once the file is written, the
  // check of its name does.
  EXPECT_EQ(run("ATTACH John_Smith C:\\TEMP\\files.bbs"), kHeading + "C:\\TEMP\\files.bbs not found.");
  bbs.write("C:\\TEMP\\FILES.BBS", "a list");
  EXPECT_EQ(run("ATTACH John_Smith C:\\TEMP\\FILES.BBS"),
            kHeading + "C:\\TEMP\\FILES.BBS can't be attached under the name of the attach list.\r\n");
  bbs.bbs.kconfig.userFilesDir = "";
  bbs.bbs.writeConfiguration();
  EXPECT_EQ(run("ATTACH John_Smith C:\\TEMP\\REPORT.ZIP"),
            kHeading + bbs.bbs.bbsDir() + "KCONFIG.BBS names no per-user files directory.\r\n");
  // The help cases that follow don't need KCONFIG.BBS, as attachCommand looks at its words before
  // it reads any settings.
  std::remove(kconfig.c_str());
  EXPECT_EQ(run("ATTACH John_Smith C:\\TEMP\\REPORT.ZIP"), kHeading + bbs.bbs.bbsDir() + "KCONFIG.BBS not found.");
  for (const char* argument : {"", "John_Smith", "? C:\\TEMP\\REPORT.ZIP", "John_Smith C:\\TEMP\\REPORT.ZIP?"}) {
    EXPECT_EQ(run(std::string("ATTACH ") + argument), kHeading + "ATTACH user file\r\n\r\n") << argument;
  }
  // The user's directory is made only after all these checks, so a refusal may not leave even an
  // empty one.
  EXPECT_EQ(bbs.namesIn("C:\\BBS\\ATTACH"), std::vector<std::string>{});
}

// A kill, a failed write (a full disk) or a power cut at any step, the
// copy's included, then ATTACH again: in between the lines are in the list
// only for a copy that is there; after the rerun the copy is there and its
// lines are in the list once, nothing beside them.
struct AttachFaultTest : AttachTest, testing::WithParamInterface<fixture::StopWay> {};

TEST_P(AttachFaultTest, AFaultAtAnyStepEntersNothingWithoutItsCopyAndTheRerunEntersItOnce) {
  const fixture::StopWay way = GetParam();
  // This attachment creates the directory and the list, so the rounds below stop an append to a
  // list that already has an entry.
  run("ATTACH John_Smith C:\\TEMP\\REPORT.ZIP First");
  const std::string before = bbs.read(list);
  // NEW.ZIP has 7 characters and gets 7 blanks to fill the name column of 14.
  const std::string after = before + crlfLines({"NEW.ZIP       Second", " >Attached by Sysop"});
  bbs.write("C:\\TEMP\\NEW.ZIP", "new bytes");
  const unsigned kinds = fault_op::kWrite | fault_op::kRename | fault_op::kRemove | fault_op::kClose |
                         fault_op::kCreate | fault_op::kSetStamp | fault_op::kSync;
  const std::string commandLine = "ATTACH John_Smith C:\\TEMP\\NEW.ZIP Second";
  int nth = 1;
  for (;; ++nth) {
    // Takes back what the last rerun did, so that each round starts with the first entry alone and
    // no copy of NEW.ZIP.
    bbs.write(list, before);
    std::remove(bbs.host(kJohnsDirectory + "\\NEW.ZIP").c_str());
    bbs.screen.clear();
    const fixture::StoppedRun stopped = fixture::runStopped(bbs.fake, way, kinds, nth, [&] { dispatchCommand(commandLine); });
    if (!stopped.stopped) break;
    // On a full disk the command lives on to report the error itself, after the heading and the
    // copying line.
    if (way.kind == fixture::StopWay::kDiskFull) {
      EXPECT_EQ(stopped.status, 1) << nth;
      EXPECT_EQ(bbs.screen.text(), kHeading + copying("NEW.ZIP", "C:\\TEMP\\NEW.ZIP") +
                                       "Error 61 occurred in module FILES.  See manual for details.\r\n")
          << nth;
    }
    // After a power cut the copy and the list are not checked at this point, only once the rerun
    // is done.
    if (way.kind != fixture::StopWay::kPowerCut) {
      const bool copied = bbs.exists(kJohnsDirectory + "\\NEW.ZIP");
      if (copied) {
        EXPECT_EQ(bbs.read(kJohnsDirectory + "\\NEW.ZIP"), "new bytes") << nth;
      }
      const std::string now = bbs.read(list);
      // The lines go in only for a copy that is there.
      EXPECT_TRUE(now == before || (copied && now == after)) << nth << now;
    }
    EXPECT_EQ(bbs.read("C:\\TEMP\\NEW.ZIP"), "new bytes") << nth;

    EXPECT_EQ(run(commandLine), kHeading + copying("NEW.ZIP", "C:\\TEMP\\NEW.ZIP")) << nth;
    EXPECT_EQ(bbs.read(list), after) << nth;
    EXPECT_EQ(bbs.read(kJohnsDirectory + "\\NEW.ZIP"), "new bytes") << nth;
    EXPECT_EQ(bbs.stampOf(kJohnsDirectory + "\\NEW.ZIP"), bbs.stampOf("C:\\TEMP\\NEW.ZIP")) << nth;
    EXPECT_EQ(bbs.namesIn(kJohnsDirectory), (std::vector<std::string>{"NEW.ZIP", "REPORT.ZIP", "files.bbs"}))
        << nth << ": a file was left beside them";
  }
  // nth ends as the first step at which nothing was stopped, so a value above 10 means at least 10
  // steps were tried. A loop that ended at once would have checked nothing.
  EXPECT_GT(nth, 10);
}

INSTANTIATE_TEST_SUITE_P(Stopped, AttachFaultTest, testing::ValuesIn(fixture::everyStopWay()), fixture::stopWayName);

}  // namespace
}  // namespace kt
