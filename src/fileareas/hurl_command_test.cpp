/*
 * Runs HURL through the dispatcher on a test disk with an upload area and a games area, each with
 * its list, and compares screen text, files, lists and time stamps. The tests first cover ordinary
 * moves, then items that are refused or not found. The last two make the command fail, or die, at
 * one disk step after another and check the rule that matters most: file and entry may be in both
 * areas for a while, but are never in neither.
 */
#include <gtest/gtest.h>

#include "fileareas/file_area_commands.h"
#include "support/file_area_test_bbs.h"
#include "support/killed_run.h"

namespace kt {
namespace {

using fixture::crlfLines;
using fixture::kListStamp;
const std::string kHeading = fixture::headingOf("Hurl");
// Given to each upload, so that expectMoved can tell a copy that took over the source's stamp from
// one stamped when it was made.
const DateTime kFileStamp{1993, 10, 2, 8, 30, 0};

// The two lines hurlItem writes before it looks at the disk. They are expected for refused and
// missing items too, with the message for the item after them.
std::string moving(const std::string& name, const std::string& to = "GAMES") {
  return "From: C:\\FILES\\UPLOADS\\" + name + "\r\nTo:   C:\\FILES\\" + to + "\\" + name + "\r\n\r\n";
}

// Each test starts from the same two areas. TOOLS.ZIP has an entry but no file, for the case where
// only a description can move.
struct HurlTest : testing::Test {
  HurlTest() {
    bbs.writeAreas({{"Uploads", "C:\\FILES\\UPLOADS"}, {"Games", "C:\\FILES\\GAMES"}});
    bbs.makeDirectory("C:\\FILES\\UPLOADS");
    bbs.makeDirectory("C:\\FILES\\GAMES", {"OLD.ZIP"});
    for (const char* name : {"GAMES12.ZIP", "README.TXT", "ART.GIF", "PIC.GIF"}) addUpload(name);
    bbs.writeList(uploads, uploadsList);
    bbs.writeList(games, gamesList);
  }
  void addUpload(const std::string& name) {
    bbs.write("C:\\FILES\\UPLOADS\\" + name, "bytes of " + name);
    bbs.setStamp("C:\\FILES\\UPLOADS\\" + name, kFileStamp);
  }
  // The screen is cleared first, so the text returned belongs to this command alone. A ProgramExit
  // passes through to the caller, which then reads the screen and disk itself.
  std::string run(const std::string& commandLine) {
    bbs.screen.clear();
    dispatchCommand(commandLine);
    return bbs.screen.text();
  }
  // The file is in the destination with its bytes and stamp, and gone from the source.
  void expectMoved(const std::string& name, const std::string& to = "C:\\FILES\\GAMES\\") {
    EXPECT_FALSE(bbs.exists("C:\\FILES\\UPLOADS\\" + name)) << name;
    EXPECT_EQ(bbs.read(to + name), "bytes of " + name) << name;
    EXPECT_EQ(bbs.stampOf(to + name), kFileStamp) << name;
  }
  // Holds for lists that were appended to or rewritten, since both must keep the old stamp. It
  // does not suit a list HURL creates, which gets the time of writing.
  void expectListsStamped() {
    EXPECT_EQ(bbs.stampOf(uploads), kListStamp);
    EXPECT_EQ(bbs.stampOf(games), kListStamp);
  }

  fixture::FileAreaTestBbs bbs;
  const std::string uploads = "C:\\FILES\\UPLOADS\\FILES.BBS";
  const std::string games = "C:\\FILES\\GAMES\\FILES.BBS";
  // Entries with two, one and no continuation lines, so that a move taking too many or too few
  // lines shows up in either list. The indented title on the first line is under no entry and must
  // stay where it is.
  const std::string uploadsList = crlfLines({"  Uploads", "GAMES12.ZIP  [03] Twelve small games", " >for the family",
                                             " >and friends", "ART.GIF      [00] Art", "README.TXT   [01] Read me",
                                             "PIC.GIF      [02] Picture", " >a big one", "TOOLS.ZIP    [00] Tools"});
  const std::string gamesList = crlfLines({"OLD.ZIP      [09] Old game"});
};

TEST_F(HurlTest, MovesTheFileAndItsEntryWithTheContinuationLines) {
  EXPECT_EQ(run("HURL UPLOADS\\GAMES12.ZIP GAMES"), kHeading + moving("GAMES12.ZIP"));
  expectMoved("GAMES12.ZIP");
  // Taking stops at ART.GIF, the first line after the entry that does not begin with a blank.
  EXPECT_EQ(bbs.read(uploads), crlfLines({"  Uploads", "ART.GIF      [00] Art", "README.TXT   [01] Read me",
                                          "PIC.GIF      [02] Picture", " >a big one", "TOOLS.ZIP    [00] Tools"}));
  EXPECT_EQ(bbs.read(games), gamesList + crlfLines({"GAMES12.ZIP  [03] Twelve small games", " >for the family",
                                                    " >and friends"}));
  expectListsStamped();
  // The full directory listing also shows that the list rewrite left no temporary file behind.
  EXPECT_EQ(bbs.namesIn("C:\\FILES\\UPLOADS"), (std::vector<std::string>{"ART.GIF", "FILES.BBS", "PIC.GIF", "README.TXT"}));
}

TEST_F(HurlTest, ItemsMatchTheStartOfEntriesInAnyCaseAndSortAfterwards) {
  // gamES1 takes GAMES12.ZIP: only the item's length is compared. The second
  // item's entry has no continuation line and arrives without one.
  addUpload("GAMES1");
  EXPECT_EQ(run("HURL UPLOADS\\gamES1 README.TXT GAMES SORT"),
            kHeading + moving("GAMES1") + moving("README.TXT") + "\r\n" + fixture::headingOf("Sort Files List") +
                "Sorting C:\\FILES\\GAMES\\FILES.BBS\r\n");
  // File and entry are matched differently: the file must have the item's exact name, so GAMES1
  // moves and GAMES12.ZIP stays, although its entry has gone to the other list.
  expectMoved("GAMES1");
  expectMoved("README.TXT");
  EXPECT_TRUE(bbs.exists("C:\\FILES\\UPLOADS\\GAMES12.ZIP"));
  // Sorting moves an entry together with its continuation lines: the two lines under GAMES12.ZIP
  // come along to the top, ahead of OLD.ZIP.
  EXPECT_EQ(bbs.read(games), crlfLines({"GAMES12.ZIP  [03] Twelve small games", " >for the family", " >and friends",
                                        "OLD.ZIP      [09] Old game", "README.TXT   [01] Read me"}));
  expectListsStamped();
}

TEST_F(HurlTest, WildcardsExpandInDirectoryOrderAndAMissingDescriptionEndsTheCommand) {
  // *.GIF becomes ART.GIF and adds PIC.GIF at the end; NONE*.ZIP matches no
  // file, stays as it is and finds no entry, so PIC.GIF is never reached and
  // no sort follows.
  EXPECT_EQ(run("HURL UPLOADS\\*.GIF NONE*.ZIP GAMES SORT"),
            kHeading + moving("ART.GIF") + moving("NONE*.ZIP") +
                "C:\\FILES\\UPLOADS\\NONE*.ZIP not found.  Hurling description.\r\n\r\n"
                "Description not found.\r\n\r\n");
  expectMoved("ART.GIF");
  EXPECT_TRUE(bbs.exists("C:\\FILES\\UPLOADS\\PIC.GIF"));
  EXPECT_EQ(bbs.read(games), gamesList + crlfLines({"ART.GIF      [00] Art"}));
  expectListsStamped();
}

TEST_F(HurlTest, AnEntryWithoutItsFileMovesAllTheSameAndAMissingListIsCreated) {
  // Without a list to append to, moveLines takes the branch that creates one, and it holds just
  // the lines taken.
  std::remove(bbs.host(games).c_str());
  EXPECT_EQ(run("HURL UPLOADS\\TOOLS.ZIP GAMES"),
            kHeading + moving("TOOLS.ZIP") + "C:\\FILES\\UPLOADS\\TOOLS.ZIP not found.  Hurling description.\r\n\r\n");
  EXPECT_EQ(bbs.read(games), crlfLines({"TOOLS.ZIP    [00] Tools"}));
  EXPECT_EQ(bbs.read(uploads).find("TOOLS.ZIP"), std::string::npos);
}

// Copying a file onto itself has to fail before anything is removed; otherwise the removal that
// follows would delete the only copy. The spelling with .. shows that comparing the path texts
// would not be enough.
TEST_F(HurlTest, TheSameDirectoryTwiceMovesNothingAndGoesOnWithTheNextItem) {
  // The same area, and a second area over the same directory with a list of its own.
  bbs.writeAreas({{"Uploads", "C:\\FILES\\UPLOADS"},
                  {"Games", "C:\\FILES\\GAMES"},
                  {"Uploads too", "C:\\FILES\\GAMES\\..\\UPLOADS", 10, "C:\\FILES\\GAMES\\OTHER.BBS"}});
  bbs.writeList("C:\\FILES\\GAMES\\OTHER.BBS", "");
  for (const char* destination : {"UPLOADS", "GAMES\\..\\UPLOADS"}) {
    const std::string to = std::string(destination) == "UPLOADS" ? "UPLOADS" : "GAMES\\..\\UPLOADS";
    EXPECT_EQ(run("HURL UPLOADS\\GAMES12.ZIP " + std::string(destination)),
              kHeading + moving("GAMES12.ZIP", to) + "Can't copy C:\\FILES\\UPLOADS\\GAMES12.ZIP to C:\\FILES\\" + to +
                  "\\GAMES12.ZIP.  Nothing moved.\r\n\r\n")
        << destination;
    EXPECT_EQ(bbs.read("C:\\FILES\\UPLOADS\\GAMES12.ZIP"), "bytes of GAMES12.ZIP") << destination;
    EXPECT_EQ(bbs.read(uploads), uploadsList) << destination;
    EXPECT_EQ(bbs.read("C:\\FILES\\GAMES\\OTHER.BBS"), "") << destination;
  }
}

// With the file gone no copy is tried, so the README.TXT entry reaches moveLines with one list as
// both source and destination. That list is rewritten once, the kept lines first and the taken
// ones last. An append followed by a rewrite with the kept lines would drop the entry.
TEST_F(HurlTest, AnEntryHurledIntoItsOwnAreaGoesToTheEndOfTheList) {
  std::remove(bbs.host("C:\\FILES\\UPLOADS\\README.TXT").c_str());
  EXPECT_EQ(run("HURL UPLOADS\\ART.GIF README.TXT UPLOADS"),
            kHeading + moving("ART.GIF", "UPLOADS") +
                "Can't copy C:\\FILES\\UPLOADS\\ART.GIF to C:\\FILES\\UPLOADS\\ART.GIF.  Nothing moved.\r\n\r\n" +
                moving("README.TXT", "UPLOADS") +
                "C:\\FILES\\UPLOADS\\README.TXT not found.  Hurling description.\r\n\r\n");
  EXPECT_EQ(bbs.read(uploads), crlfLines({"  Uploads", "GAMES12.ZIP  [03] Twelve small games", " >for the family",
                                          " >and friends", "ART.GIF      [00] Art", "PIC.GIF      [02] Picture",
                                          " >a big one", "TOOLS.ZIP    [00] Tools", "README.TXT   [01] Read me"}));
  EXPECT_EQ(bbs.read("C:\\FILES\\UPLOADS\\ART.GIF"), "bytes of ART.GIF");
  EXPECT_EQ(bbs.stampOf(uploads), kListStamp);
}

TEST_F(HurlTest, AListIsNeverMovedAsAFile) {
  // *.* takes FILES.BBS as well; moved, it would replace the Games list.
  EXPECT_EQ(run("HURL UPLOADS\\*.* GAMES").find("From: C:\\FILES\\UPLOADS\\FILES.BBS\r\n"
                                              "To:   C:\\FILES\\GAMES\\FILES.BBS\r\n\r\n"
                                              "C:\\FILES\\UPLOADS\\FILES.BBS is a file list.  Nothing moved.\r\n\r\n"),
            kHeading.size() + moving("ART.GIF").size());
  EXPECT_TRUE(bbs.exists(uploads));
  EXPECT_TRUE(startsWith(bbs.read(games), gamesList + crlfLines({"ART.GIF      [00] Art"})));
}

TEST_F(HurlTest, AFailedCopyLeavesFileAndEntryAndTheNextItemIsMoved) {
  // The first write is the one that copies GAMES12.ZIP. The fault strikes once, so the copy of
  // README.TXT goes through.
  bbs.fake.failAt(fault_op::kWrite, 1);
  EXPECT_EQ(run("HURL UPLOADS\\GAMES12.ZIP README.TXT GAMES"),
            kHeading + moving("GAMES12.ZIP") +
                "Can't copy C:\\FILES\\UPLOADS\\GAMES12.ZIP to C:\\FILES\\GAMES\\GAMES12.ZIP.  Nothing moved.\r\n\r\n" +
                moving("README.TXT"));
  EXPECT_EQ(bbs.read("C:\\FILES\\UPLOADS\\GAMES12.ZIP"), "bytes of GAMES12.ZIP");
  // What the failed copy had begun must be gone from the destination, or a broken file would lie
  // there without an entry.
  EXPECT_FALSE(bbs.exists("C:\\FILES\\GAMES\\GAMES12.ZIP"));
  expectMoved("README.TXT");
  EXPECT_EQ(bbs.read(games), gamesList + crlfLines({"README.TXT   [01] Read me"}));
  EXPECT_NE(bbs.read(uploads).find("GAMES12.ZIP"), std::string::npos);
  EXPECT_EQ(bbs.namesIn("C:\\FILES\\GAMES"), (std::vector<std::string>{"FILES.BBS", "OLD.ZIP", "README.TXT"}));
}

TEST_F(HurlTest, UnknownAreasAndDrivesThatAreNotReady) {
  // D:\CDROM is in the table but is never created on the test disk, so the area is found and the
  // probe of its path fails. The command then stops before it touches a file or list.
  bbs.writeAreas({{"Uploads", "C:\\FILES\\UPLOADS"}, {"Games", "C:\\FILES\\GAMES"}, {"Cdrom", "D:\\CDROM"}});
  EXPECT_EQ(run("HURL NOWHERE\\GAMES12.ZIP GAMES"), kHeading + "Can't find NOWHERE");
  EXPECT_EQ(run("HURL UPLOADS\\GAMES12.ZIP NOWHERE"), kHeading + "Can't find NOWHERE");
  EXPECT_EQ(run("HURL UPLOADS\\GAMES12.ZIP CDROM"),
            kHeading + "From: C:\\FILES\\UPLOADS\\GAMES12.ZIP\r\nTo:   D:\\CDROM\\GAMES12.ZIP\r\n\r\n"
                       "Disk not ready - D:\\CDROM\r\n");
  EXPECT_EQ(bbs.read(uploads), uploadsList);
  EXPECT_TRUE(bbs.exists("C:\\FILES\\UPLOADS\\GAMES12.ZIP"));
}

TEST_F(HurlTest, ArgumentsOfAnotherFormShowTheHelp) {
  // In turn: no text at all, no backslash, a backslash with only blanks before the destination,
  // and an empty source key.
  for (const char* argument : {"", "UPLOADS GAMES", "UPLOADS\\   GAMES", "\\GAMES12.ZIP GAMES"}) {
    EXPECT_EQ(run(std::string("HURL ") + argument), kHeading + "HURL source\\file destination\r\n\r\n") << argument;
  }
  EXPECT_EQ(bbs.read(uploads), uploadsList);
}

// Each round lets one more disk step succeed before the fault: in round 1 the first step fails, in
// round 2 the second, until a round ends without reaching its fault.
TEST_F(HurlTest, AFailureAtAnySingleStepLosesNeitherFileNorEntry) {
  const std::string entry = crlfLines({"GAMES12.ZIP  [03] Twelve small games", " >for the family", " >and friends"});
  const std::string uploadsWithout = crlfLines({"  Uploads", "ART.GIF      [00] Art", "README.TXT   [01] Read me",
                                                "PIC.GIF      [02] Picture", " >a big one", "TOOLS.ZIP    [00] Tools"});
  // One mask for all these kinds, so nth counts the steps of the whole command in the order they
  // happen, not those of one kind.
  const unsigned kinds = fault_op::kWrite | fault_op::kRename | fault_op::kRemove | fault_op::kClose |
                         fault_op::kCreate | fault_op::kSetStamp | fault_op::kSync;
  int nth = 1;
  for (;; ++nth) {
    // An earlier round may have moved the file or changed a list, so everything is put back before
    // the next fault is set.
    addUpload("GAMES12.ZIP");
    std::remove(bbs.host("C:\\FILES\\GAMES\\GAMES12.ZIP").c_str());
    bbs.writeList(uploads, uploadsList);
    bbs.writeList(games, gamesList);
    bbs.fake.reset();
    bbs.fake.failAt(kinds, nth);
    try {
      // Some faults end in the error trap with ProgramExit. Others, such as a failed copy, are
      // reported on the screen and the command returns normally. Both must leave the disk in a
      // permitted state.
      run("HURL UPLOADS\\GAMES12.ZIP GAMES");
    } catch (const ProgramExit&) {
    }
    // The fault was never reached, so each step has had its turn and this last run was an ordinary
    // one.
    if (!bbs.fake.failed()) break;
    bbs.fake.reset();
    const bool inUploads = bbs.exists("C:\\FILES\\UPLOADS\\GAMES12.ZIP");
    const bool inGames = bbs.exists("C:\\FILES\\GAMES\\GAMES12.ZIP");
    EXPECT_TRUE(inUploads || inGames) << nth;
    if (inUploads) {
      EXPECT_EQ(bbs.read("C:\\FILES\\UPLOADS\\GAMES12.ZIP"), "bytes of GAMES12.ZIP") << nth;
    }
    if (inGames) {
      EXPECT_EQ(bbs.read("C:\\FILES\\GAMES\\GAMES12.ZIP"), "bytes of GAMES12.ZIP") << nth;
    }
    const std::string nowUploads = bbs.read(uploads);
    const std::string nowGames = bbs.read(games);
    // Each list is either wholly old or wholly new; a part of the entry or a cut-off list matches
    // neither text.
    EXPECT_TRUE(nowUploads == uploadsList || nowUploads == uploadsWithout) << nth;
    EXPECT_TRUE(nowGames == gamesList || nowGames == gamesList + entry) << nth;
    // Once the entry has left the source list, the destination list must have it. The reverse, the
    // entry in both lists, is allowed.
    EXPECT_TRUE(nowUploads == uploadsList || nowGames == gamesList + entry) << nth << ": the entry is lost";
    // A list with the new lines may have missed only its stamp.
    EXPECT_EQ(bbs.stampOf(uploads), kListStamp) << nth;
    if (nowGames == gamesList) {
      EXPECT_EQ(bbs.stampOf(games), kListStamp) << nth;
    }
    // Five names in UPLOADS and two in GAMES make 7 at the start, and a finished move keeps that
    // sum. When the removal of the source failed, GAMES12.ZIP is in both and the sum is 8.
    EXPECT_EQ(bbs.namesIn("C:\\FILES\\UPLOADS").size() + bbs.namesIn("C:\\FILES\\GAMES").size(), 7u + (inUploads && inGames))
        << nth << ": a temporary file was left";
  }
  // The copy, the removal, the append and the rewrite each took their turn.
  EXPECT_GT(nth, 12);
}

// Unlike a failure, a kill gives the program no chance to clean up or report, so only the order of
// the disk steps protects the file and its entry. Stamps and leftover temporary files are
// therefore not checked here.
TEST_F(HurlTest, AKillAtAnyStepLosesNeitherFileNorEntry) {
  const std::string entry = crlfLines({"GAMES12.ZIP  [03] Twelve small games", " >for the family", " >and friends"});
  const std::string uploadsWithout = crlfLines({"  Uploads", "ART.GIF      [00] Art", "README.TXT   [01] Read me",
                                                "PIC.GIF      [02] Picture", " >a big one", "TOOLS.ZIP    [00] Tools"});
  const unsigned kinds = fault_op::kWrite | fault_op::kRename | fault_op::kRemove | fault_op::kClose |
                         fault_op::kCreate | fault_op::kSetStamp | fault_op::kSync;
  int nth = 1;
  for (;; ++nth) {
    addUpload("GAMES12.ZIP");
    std::remove(bbs.host("C:\\FILES\\GAMES\\GAMES12.ZIP").c_str());
    bbs.writeList(uploads, uploadsList);
    bbs.writeList(games, gamesList);
    bbs.fake.reset();
    bbs.fake.killAt(kinds, nth);
    // The kill ends the whole process, so the command runs in a child; the test then judges it by
    // its exit status and by what is on the disk.
    const int status = ::fixture::runInChild([&] { dispatchCommand("HURL UPLOADS\\GAMES12.ZIP GAMES"); });
    bbs.fake.reset();
    const bool inUploads = bbs.exists("C:\\FILES\\UPLOADS\\GAMES12.ZIP");
    const bool inGames = bbs.exists("C:\\FILES\\GAMES\\GAMES12.ZIP");
    EXPECT_TRUE(inUploads || inGames) << nth;
    if (inUploads) {
      EXPECT_EQ(bbs.read("C:\\FILES\\UPLOADS\\GAMES12.ZIP"), "bytes of GAMES12.ZIP") << nth;
    }
    if (inGames) {
      EXPECT_EQ(bbs.read("C:\\FILES\\GAMES\\GAMES12.ZIP"), "bytes of GAMES12.ZIP") << nth;
    }
    const std::string nowUploads = bbs.read(uploads);
    const std::string nowGames = bbs.read(games);
    EXPECT_TRUE(nowUploads == uploadsList || nowUploads == uploadsWithout) << nth;
    EXPECT_TRUE(nowGames == gamesList || nowGames == gamesList + entry) << nth;
    EXPECT_TRUE(nowUploads == uploadsList || nowGames == gamesList + entry) << nth << ": the entry is lost";
    // Status 0 means the command finished before the nth step came up. The break stands after the
    // checks, so the finished run is checked as well.
    if (status == 0) break;
    EXPECT_EQ(status, FaultInjectingEnv::kKilledStatus) << nth;
  }
  // The last round is the one without a kill, so a value above 12 means at least twelve different
  // steps were interrupted. A loop that ended early would otherwise pass unnoticed.
  EXPECT_GT(nth, 12);
}

}  // namespace
}  // namespace kt
