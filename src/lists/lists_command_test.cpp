/*
 * Runs LISTS through the dispatcher on a small made-up board and compares the screen, both list
 * files and the output directory with text spelled out here. Helpers at the top write the expected
 * frames in UTF-8, and lines() turns them into code page 437. Each test starts from the tree that
 * the fixture's constructor builds, with 21-Dec-1993 as today, and changes what its case needs.
 * run() hands back the exit status, so a run that ends in the error trap can be checked like one
 * that succeeds.
 */
#include "lists/lists_command.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "app/dispatcher.h"
#include "common/code_page_437.h"
#include "common/program_exit.h"
#include "platform/scratch_dir_for_tests.h"
#include "support/file_area_test_bbs.h"
#include "support/held_directory_lock.h"

namespace kt {
namespace {

using namespace fixture;

const char* const kListsHelp = "*lists*\r\nLISTS master new level days\r\n*end*\r\n";
// Level 10 and 2 days: counted back from 21-Dec-1993, files stamped 19-Dec-1993 or later are new.
const std::string kCommand = "C:\\LISTS\\MASTER.LST C:\\LISTS\\NEWFILES.LST 10 2";

std::string blanks(std::size_t n) { return std::string(n, ' '); }
// Lines written in UTF-8 for the reader, each ended by CR LF, in code page 437.
std::string lines(std::initializer_list<std::string_view> texts) {
  std::string text;
  for (std::string_view line : texts) text += utf8ToCp437(line) + "\r\n";
  return text;
}
// Appends a string n times because the dash takes three bytes in UTF-8 and does not fit
// std::string's fill character. It becomes one byte per column only once lines() has converted it.
std::string rule(std::size_t n) {
  std::string text;
  for (std::size_t i = 0; i < n; ++i) text += "─";
  return text;
}
std::string doubleRule(std::size_t n) {
  std::string text;
  for (std::size_t i = 0; i < n; ++i) text += "═";
  return text;
}

// These strings are built at start-up in the order they are written, so kTop and kBottom must stay
// above the boxes that use them. Each is 1 + 77 + 1 = 79 characters wide.
const std::string kTop = "╒" + doubleRule(77) + "╕";
const std::string kBottom = "╘" + doubleRule(77) + "╛";
// Holds the empty line on either side of the box as well; inside the frame 35 + 7 + 35 fills the
// 77 columns.
const std::string kSummaryBox = lines({"", kTop, "│" + blanks(35) + "Summary" + blanks(35) + "│", kBottom, ""});
const std::string kClosingBox =
    lines({kTop, "│" + blanks(23) + "Created by KBBS UTILITIES  v0.44 " + blanks(21) + "│", kBottom});

// The caller pads the parts: number and name must come to 51 characters, the level to 6 and the
// figures to 30, or the right-hand frame does not line up at column 79.
std::string areaBox(const std::string& numberAndName, const std::string& accessLevel, const std::string& figures) {
  return lines({"╒═════════╤" + doubleRule(67) + "╕", "│ # :" + numberAndName + "Access Level :" + accessLevel + "  │",
                "├─────────┴" + rule(67) + "┤", "│░░░░░▒▒▒▒▒▓▓▓▓▓█████" + figures + " files █████▓▓▓▓▓▒▒▒▒▒░░░░░│", kBottom,
                ""});
}

const std::string kScreenTop = headingOf("Creating Master Files Lists") +
                               "Security: 10 or less.\r\nNew Files: 2 days or less.\r\n\r\n" +
                               lines({"Area" + blanks(23) + "Security" + blanks(7) + "Files" + blanks(7) + "  New" +
                                          blanks(6) + "      Size",
                                      rule(4) + blanks(23) + rule(8) + blanks(7) + rule(5) + blanks(7) + rule(5) +
                                          blanks(6) + rule(10)});
const std::string kScreenRule = rule(5) + blanks(37) + rule(5) + blanks(7) + rule(5) + blanks(6) + rule(10);

// GoogleTest builds a new fixture object for each test, so what one test does to the areas or
// files is set up afresh for the next.
struct ListsTest : ::testing::Test {
  ListsTest() {
    t.bbs.language.missingFileText = "Offline, ask sysop";  // 18 characters: cut to 17
    t.bbs.writeConfiguration();
    writeHostFile(t.bbs.root() + "/ktool.h01", kListsHelp);
    // The levels surround the limit of 10: two areas sit exactly on it and must be taken, one lies
    // below, and one at 20 must stay out.
    t.writeAreas({{.areaName = "Uploads", .areaPath = "C:\\FILES\\UP", .security = 10},
                  {.areaName = "Games", .areaPath = "C:\\FILES\\GAMES", .security = 5},
                  {.areaName = "Sysop only", .areaPath = "C:\\FILES\\SYSOP", .security = 20},
                  {.areaName = "No list here", .areaPath = "C:\\FILES\\NOLIST", .security = 10}});
    // The four files of this area add up to 1234 + 100 + 0 + 5 = 1339 bytes, of which NEWUP.ZIP
    // and NODESC.ARJ are new at 2 days.
    file("C:\\FILES\\UP\\NEWUP.ZIP", 1234, {1993, 12, 20, 10, 0, 0});
    file("C:\\FILES\\UP\\OLDUP.ZIP", 100, {1993, 11, 1, 9, 30, 0});
    file("C:\\FILES\\UP\\NODESC.ARJ", 0, {1993, 12, 19, 0, 0, 0});      // the first day that is new
    file("C:\\FILES\\UP\\EDGE.ZIP", 5, {1993, 12, 18, 23, 59, 58});    // the last day that is not
    // Each entry tries another path of the listing: a heading line, continuations of a new, an old
    // and an absent file, a name without a description, an empty line, and trailing blanks that
    // the list must drop.
    t.writeList("C:\\FILES\\UP\\FILES.BBS",
                "== Uploads of the week ==\r\n"
                "NEWUP.ZIP    [01] A new upload\r\n"
                " > second line of it\r\n"
                "OLDUP.ZIP    [12] An old upload\r\n"
                " > its continuation\r\n"
                "gone.zip     [03] Not on disk\r\n"
                " > gone's continuation\r\n"
                "NODESC.ARJ\r\n"
                "\r\n"
                "EDGE.ZIP [00] The day before   \r\n");
    file("C:\\FILES\\GAMES\\BIGGAMES.TAR.GZ", 0, {1993, 1, 5, 12, 0, 0});
    std::filesystem::resize_file(t.host("C:\\FILES\\GAMES\\BIGGAMES.TAR.GZ"), 12345678);  // sparse
    // Resizing the file changes its modification time, so the stamp is set once more; otherwise
    // the list would show the day the test ran.
    t.setStamp("C:\\FILES\\GAMES\\BIGGAMES.TAR.GZ", {1993, 1, 5, 12, 0, 0});
    file("C:\\FILES\\GAMES\\TETRIS.ZIP", 2000, {1993, 12, 21, 8, 0, 0});
    t.writeList("C:\\FILES\\GAMES\\FILES.BBS",
                "BIGGAMES.TAR.GZ [05] A name wider than its column\r\n"
                "TETRIS.ZIP   [00] Falling blocks\r\n"
                " > two continuation\r\n"
                " > lines follow it\r\n");
    // Dated today, so the file would turn up in both lists if the area's level of 20 were let
    // through.
    file("C:\\FILES\\SYSOP\\SECRET.ZIP", 10, {1993, 12, 21, 8, 0, 0});
    t.writeList("C:\\FILES\\SYSOP\\FILES.BBS", "SECRET.ZIP [00] Never listed\r\n");
    // The directory exists but holds no FILES.BBS: the area is reported as not found on the screen
    // and still gets a row of zeros in the master summary.
    t.makeDirectory("C:\\FILES\\NOLIST");
    t.makeDirectory("C:\\LISTS");
  }
  void file(const std::string& dosPath, std::size_t size, const DateTime& stamp) {
    t.write(dosPath, std::string(size, 'f'));
    // The stamp comes after the write, which would otherwise set the time anew.
    t.setStamp(dosPath, stamp);
  }
  // Runs LISTS as the keyword table does (its error trap included): the exit status.
  int run(const std::string& arguments) {
    // Several tests call run() in a loop and compare the whole screen, so output of the run before
    // must not remain.
    t.screen.clear();
    try {
      dispatchCommand("LISTS " + arguments);
    } catch (const ProgramExit& exit) {
      return exit.status;
    }
    return 0;
  }
  std::string master() const { return t.read("C:\\LISTS\\MASTER.LST"); }
  std::string fresh() const { return t.read("C:\\LISTS\\NEWFILES.LST"); }

  FileAreaTestBbs t;
};

TEST_F(ListsTest, WritesBothListsAndTheScreenTable) {
  EXPECT_EQ(run(kCommand), 0);

  // The totals are the sums of the two listed areas: 4 + 2 = 6 files, 2 + 1 = 3 new ones, and
  // 1,339 + 12,347,678 = 12,349,017 bytes. Sysop only leaves no trace on the screen.
  EXPECT_EQ(t.screen.text(),
            kScreenTop +
                lines({"Uploads" + blanks(19) + "       10" + blanks(5) + "      4" + blanks(5) + "      2" + "  " +
                           "         1,339",
                       "Games" + blanks(21) + "        5" + blanks(5) + "      2" + blanks(5) + "      1" + "  " +
                           "    12,347,678",
                       "C:\\FILES\\NOLIST\\FILES.BBS not found.", "", kScreenRule,
                       "Total" + blanks(37) + "    6" + blanks(7) + "    3" + "  " + "    12,349,017", kScreenRule, "",
                       "Total New Bytes: 3,234", ""}));

  // gone.zip keeps its line, with the configured text cut to 17 characters in place of size and
  // date, but is not counted: the box says 4 files for 5 entries. The area without a list has no
  // box, only its summary row.
  EXPECT_EQ(master(),
            lines({"", "  Created: 21-Dec-1993"}) +
                areaBox("   1 │ Area : Uploads" + blanks(30), "    10", " 1339 bytes" + blanks(17) + " 4") +
                lines({"== Uploads of the week ==",
                       "NEWUP.ZIP        1234 20-Dec-93 [01] A new upload",
                       " > second line of it",
                       "OLDUP.ZIP         100 01-Nov-93 [12] An old upload",
                       " > its continuation",
                       "gone.zip      Offline, ask syso [03] Not on disk",
                       " > gone's continuation",
                       "NODESC.ARJ          0 19-Dec-93 New file.  Not yet commented.",
                       "",
                       "EDGE.ZIP            5 18-Dec-93 [00] The day before",
                       ""}) +
                areaBox("   2 │ Area : Games" + blanks(32), "     5", " 12347678 bytes" + blanks(13) + " 2") +
                lines({"BIGGAMES.TAR.GZ 12345678 05-Jan-93 [05] A name wider than its column",
                       "TETRIS.ZIP       2000 21-Dec-93 [00] Falling blocks",
                       " > two continuation",
                       " > lines follow it",
                       ""}) +
                kSummaryBox +
                lines({"       Area" + blanks(22) + "Security" + blanks(3) + "Files" + blanks(3) + "  New           Size",
                       blanks(7) + rule(25) + " " + rule(8) + blanks(3) + rule(5) + blanks(3) + rule(5) + "  " + rule(13),
                       "        1 Uploads" + blanks(19) + "   10       4       2          1,339",
                       "        2 Games" + blanks(21) + "    5       2       1     12,347,678",
                       "        4 No list here" + blanks(14) + "   10       0       0              0",
                       blanks(44) + rule(5) + blanks(3) + rule(5) + "  " + rule(13),
                       "       Total" + blanks(30) + "      6       3     12,349,017",
                       blanks(44) + rule(5) + blanks(3) + rule(5) + "  " + rule(13), ""}) +
                kClosingBox);

  // The boxes carry the new files' figures here, 1234 bytes in 2 files and not 1339 in 4. Old and
  // absent entries drop out together with their continuations, while the empty line after
  // NODESC.ARJ stays.
  EXPECT_EQ(fresh(),
            lines({"", kTop, "│" + blanks(24) + "New Files For The Last 2 Days" + blanks(24) + "│", kBottom, "",
                   "  Created: 21-Dec-1993"}) +
                areaBox("   1 │ Area : Uploads" + blanks(30), "    10", " 1234 bytes" + blanks(17) + " 2") +
                lines({"NEWUP.ZIP        1234 20-Dec-93 [01] A new upload",
                       " > second line of it",
                       "NODESC.ARJ          0 19-Dec-93 New file.  Not yet commented.",
                       "",
                       ""}) +
                areaBox("   2 │ Area : Games" + blanks(32), "     5", " 2000 bytes" + blanks(17) + " 1") +
                lines({"TETRIS.ZIP       2000 21-Dec-93 [00] Falling blocks",
                       " > two continuation",
                       " > lines follow it",
                       ""}) +
                kSummaryBox +
                lines({"          Area" + blanks(22) + "Security     New           Size",
                       blanks(10) + rule(25) + " " + rule(8) + blanks(3) + rule(5) + "  " + rule(13),
                       "           1 Uploads" + blanks(19) + "   10       2          1,234",
                       "           2 Games" + blanks(21) + "    5       1          2,000",
                       blanks(47) + rule(5) + "  " + rule(13),
                       "          Total" + blanks(30) + "      3          3,234",
                       blanks(47) + rule(5) + "  " + rule(13), ""}) +
                kClosingBox);
  // Nothing but the two lists may remain, so the hidden files they were written under must be
  // gone.
  EXPECT_EQ(t.namesIn("C:\\LISTS"), (std::vector<std::string>{"MASTER.LST", "NEWFILES.LST"}));
}

TEST_F(ListsTest, AFileIsNewFromTheDayTheDaysReachBackTo) {
  const struct {
    const char* days;
    const char* newBytes;  // TETRIS 2000 of today, NEWUP 1234 of yesterday, NODESC 0, EDGE 5 of three days ago
  } cases[] = {{"0", "2,000"}, {"1", "3,234"}, {"2", "3,234"}, {"3", "3,239"}, {"-1", "0"}, {"2.6", "3,239"}};
  // A day count of 2.6 is rounded to 3 and so takes in EDGE.ZIP, while -1 puts the first new day
  // at tomorrow and leaves nothing. 1 and 2 give the same bytes because NODESC.ARJ, which 2 adds,
  // is empty.
  for (const auto& c : cases) {
    EXPECT_EQ(run(std::string("C:\\LISTS\\M.LST C:\\LISTS\\N.LST 10 ") + c.days), 0);
    EXPECT_TRUE(t.screen.text().ends_with(std::string("Total New Bytes: ") + c.newBytes + "\r\n\r\n"))
        << c.days << "\n" << t.screen.text();
  }
}

// The title starts after 24 blanks and has 28 characters around the days word, so a word of 25
// fills the 77 columns. The longer one used here pushes the right frame outwards and must not make
// the padding count go below zero.
TEST_F(ListsTest, TheBannerOpensBothListsAndALongDaysWordGetsNoNegativePadding) {
  writeHostFile(t.bbs.root() + "/banner.txt", utf8ToCp437("Welcome to ░ Kestrel ░\r\nthe last line has no end"));
  // Level 0 is below the level of every area, so the summary follows the creation line directly.
  EXPECT_EQ(run("C:\\LISTS\\M.LST C:\\LISTS\\N.LST 0 00000000000000000000000000001"), 0);
  // The banner's last line has no line end in the file, yet both lists must end it with CR LF.
  const std::string banner = lines({"Welcome to ░ Kestrel ░", "the last line has no end"});
  EXPECT_TRUE(t.read("C:\\LISTS\\M.LST").starts_with(banner + lines({"", "  Created: 21-Dec-1993", ""})))
      << t.read("C:\\LISTS\\M.LST");
  EXPECT_TRUE(t.read("C:\\LISTS\\N.LST")
                  .starts_with(banner + lines({"", kTop,
                                               "│" + blanks(24) + "New Files For The Last 00000000000000000000000000001 Days│",
                                               kBottom, "", "  Created: 21-Dec-1993", ""})))
      << t.read("C:\\LISTS\\N.LST");
}

// Either size alone is beyond 4,294,967,295, and so is their sum of 11,000,000,000. Lists, summary
// and screen must all carry such values without losing digits.
TEST_F(ListsTest, SizesAndCountsBeyondThirtyTwoBitsAreWrittenWhole) {
  t.writeAreas({{.areaName = "An area name of forty characters, cut!!", .areaPath = "C:\\FILES\\BIG", .security = 0}});
  t.writeList("C:\\FILES\\BIG\\FILES.BBS", "HUGE.ISO  [01] Larger than 4 GB\r\nHUGER.ISO [00] Even more\r\n");
  for (const auto& [name, size] : {std::pair{"HUGE.ISO", 5000000000ull}, std::pair{"HUGER.ISO", 6000000000ull}}) {
    const std::string path = std::string("C:\\FILES\\BIG\\") + name;
    t.write(path, "");
    // Growing an empty file gives it the size without writing gigabytes; the stamp has to follow,
    // since resizing alters it.
    std::filesystem::resize_file(t.host(path), size);  // sparse
    t.setStamp(path, {1993, 12, 21, 8, 0, 0});
  }
  EXPECT_EQ(run("C:\\LISTS\\M.LST C:\\LISTS\\N.LST 0 0"), 0);
  const std::string m = t.read("C:\\LISTS\\M.LST");
  // The area box cuts the name to 35 characters; the summary row checked further down cuts it to
  // 25.
  EXPECT_NE(m.find(lines({"│ # :   1 │ Area : An area name of forty characters, c  Access Level :     0  │"})),
            std::string::npos) << m;
  EXPECT_NE(m.find(lines({"│░░░░░▒▒▒▒▒▓▓▓▓▓█████ 11000000000 bytes" + blanks(10) + " 2 files █████▓▓▓▓▓▒▒▒▒▒░░░░░│"})),
            std::string::npos) << m;
  // The ten digits do not fit the size column, so the date begins three columns further right than
  // in a row such as that of NEWUP.ZIP.
  EXPECT_NE(m.find(lines({"HUGE.ISO      5000000000 21-Dec-93 [01] Larger than 4 GB"})), std::string::npos) << m;
  // The number needs 14 characters and its picture has 13, so it is written whole behind a percent
  // sign and the row grows wider.
  EXPECT_NE(m.find(lines({"        1 An area name of forty cha     0       2       2  %11,000,000,000"})),
            std::string::npos) << m;
  EXPECT_TRUE(t.screen.text().ends_with("Total New Bytes: 11,000,000,000\r\n\r\n")) << t.screen.text();
}

// All four words are checked before a list is opened, which is why a question mark in the last one
// also leaves the directory empty. Showing the help counts as success, with status 0.
TEST_F(ListsTest, AMissingWordOrAQuestionMarkShowsTheHelpAndCreatesNothing) {
  for (const char* arguments : {"", "C:\\LISTS\\M.LST", "C:\\LISTS\\M.LST C:\\LISTS\\N.LST 10",
                                "C:\\LISTS\\M.LST C:\\LISTS\\N.LST ? 2", "C:\\LISTS\\M.LST C:\\LISTS\\N.LST 10 2?"}) {
    EXPECT_EQ(run(arguments), 0);
    EXPECT_EQ(t.screen.text(), headingOf("Creating Master Files Lists") + "LISTS master new level days\r\n\r\n")
        << arguments;
  }
  EXPECT_TRUE(t.namesIn("C:\\LISTS").empty());
}

TEST_F(ListsTest, TwoNamesOfOneFileAreRefusedAndNothingIsWritten) {
  t.write("C:\\LISTS\\ALL.LST", "old list\r\n");
  // The first two pairs match when the names are compared without regard to case. The third
  // differs as text, and is caught only when the paths behind the names are compared.
  for (const char* arguments : {"C:\\LISTS\\ALL.LST C:\\LISTS\\ALL.LST 10 2", "C:\\LISTS\\ALL.LST c:\\lists\\all.lst 10 2",
                                "C:\\LISTS\\ALL.LST C:\\FILES\\..\\LISTS\\ALL.LST 10 2"}) {
    EXPECT_EQ(run(arguments), 0);
    EXPECT_EQ(t.screen.text(), headingOf("Creating Master Files Lists") +
                                   "The master list and the new files list must be two different files.\r\n")
        << arguments;
  }
  // The refusal comes before the lists are opened, so a list that already stands under that name
  // keeps its content.
  EXPECT_EQ(t.read("C:\\LISTS\\ALL.LST"), "old list\r\n");
  EXPECT_EQ(t.namesIn("C:\\LISTS"), std::vector<std::string>{"ALL.LST"});
}

// The first case fails on a directory that does not exist, the second on an asterisk that the name
// check refuses. In both, the other name is a good one, and no file may be left under it.
TEST_F(ListsTest, AnOutputThatCannotBeCreatedEndsThroughTheTrap) {
  const struct {
    const char* arguments;
    const char* error;
  } cases[] = {{"C:\\NOWHERE\\M.LST C:\\LISTS\\N.LST 10 2", "Error 76 occurred in module LISTS."},
               {"C:\\LISTS\\M.LST C:\\LISTS\\*.LST 10 2", "Error 64 occurred in module LISTS."}};
  for (const auto& c : cases) {
    EXPECT_EQ(run(c.arguments), 1) << c.arguments;
    EXPECT_TRUE(t.screen.text().ends_with(std::string(c.error) + "  See manual for details.\r\n")) << t.screen.text();
  }
  EXPECT_TRUE(t.namesIn("C:\\LISTS").empty());
}

// Each round makes one file operation fail and expects the same end: status 1, error 61, both old
// lists unchanged and no hidden file left beside them.
TEST_F(ListsTest, AFailureHalfWayKeepsTheOldListsAndEndsThroughTheTrap) {
  t.write("C:\\LISTS\\MASTER.LST", "old master\r\n");
  t.write("C:\\LISTS\\NEWFILES.LST", "old new files\r\n");
  // Two creates and two writes are tried because there are two lists. Both lists are finished
  // before either is committed, and the rename that fails is the first, so neither old list has
  // been replaced when a fault strikes.
  const struct {
    unsigned kind;
    int nth;
  } cases[] = {{fault_op::kCreate, 1}, {fault_op::kCreate, 2}, {fault_op::kWrite, 1}, {fault_op::kWrite, 2},
               {fault_op::kSync, 1},   {fault_op::kClose, 1},  {fault_op::kSetStamp, 1}, {fault_op::kRename, 1}};
  for (const auto& c : cases) {
    // Clears the fault of the round before, so that each case plans its own from a fresh start.
    t.fake.reset();
    t.fake.failAt(c.kind, c.nth);
    EXPECT_EQ(run(kCommand), 1) << c.kind << " " << c.nth;
    // Confirms that the planned fault was really reached, and that the run did not end with status
    // 1 for some other reason.
    EXPECT_TRUE(t.fake.failed()) << c.kind << " " << c.nth;
    EXPECT_TRUE(t.screen.text().ends_with("Error 61 occurred in module LISTS.  See manual for details.\r\n"))
        << t.screen.text();
    EXPECT_EQ(master(), "old master\r\n") << c.kind << " " << c.nth;
    EXPECT_EQ(fresh(), "old new files\r\n") << c.kind << " " << c.nth;
    EXPECT_EQ(t.namesIn("C:\\LISTS"), (std::vector<std::string>{"MASTER.LST", "NEWFILES.LST"}));
  }
  t.fake.reset();
}

TEST_F(ListsTest, WaitsForAnotherRunHoldingTheListsDirectoryAndGivesUpHavingChangedNothing) {
  // Sets the waiting time to zero, so that the run gives up at once while the lock is held.
  testing_platform::ScopedVariable noWait{"KTOOL_LOCK_WAIT", "0"};
  t.write("C:\\LISTS\\MASTER.LST", "old master\r\n");
  {
    // The lock lives in a block of its own and is released before the directory is looked at.
    fixture::HeldDirectoryLock other(t.host("C:\\LISTS"));
    // Without the lock the run would go through, and the checks that follow would say nothing
    // about waiting.
    ASSERT_TRUE(other.taken());
    EXPECT_EQ(run(kCommand), 1);
  }
  // The message names the master list because its lock is asked for first, before that of the
  // new-files list.
  EXPECT_TRUE(t.screen.text().ends_with("Gave up waiting for another run of ktool to finish with the file list "
                                        "C:\\LISTS\\MASTER.LST: nothing was changed.\r\n"))
      << t.screen.text();
  EXPECT_EQ(master(), "old master\r\n");
  EXPECT_EQ(t.namesIn("C:\\LISTS"), std::vector<std::string>{"MASTER.LST"});
}

// A missing area table is reported but does not stop the run: it counts as a table with no areas.
// The message comes before the Security line because the table is loaded first.
TEST_F(ListsTest, WithoutAreaTableBothListsHoldOnlyTheirFrames) {
  std::filesystem::remove(t.bbs.bbsDir() + "FLSEARCH.BBS");
  EXPECT_EQ(run(kCommand), 0);
  EXPECT_TRUE(t.screen.text().starts_with(headingOf("Creating Master Files Lists") +
                                          "FLSEARCH.BBS not found.\r\n\r\nSecurity: 10 or less.\r\n"))
      << t.screen.text();
  // With no rows the heads and both rules still appear, and the totals are written as 0 rather
  // than left blank.
  EXPECT_EQ(fresh(), lines({"", kTop, "│" + blanks(24) + "New Files For The Last 2 Days" + blanks(24) + "│", kBottom, "",
                            "  Created: 21-Dec-1993"}) +
                         kSummaryBox +
                         lines({"          Area" + blanks(22) + "Security     New           Size",
                                blanks(10) + rule(25) + " " + rule(8) + blanks(3) + rule(5) + "  " + rule(13),
                                blanks(47) + rule(5) + "  " + rule(13),
                                "          Total" + blanks(30) + "      0              0",
                                blanks(47) + rule(5) + "  " + rule(13), ""}) +
                         kClosingBox);
}

}  // namespace
}  // namespace kt
