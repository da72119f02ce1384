/*
 * Runs ADDFILES against a test BBS and compares the screen text, the list's bytes, its stamp and
 * the names left in the directory. Most tests put files in a download directory, write a list
 * beside them, run the command and often run it again, since a second run must find nothing to
 * add. The last group stops the command at one file operation after another and checks that the
 * next run completes the list.
 */
#include <gtest/gtest.h>

#include "fileareas/file_area_commands.h"
#include "support/file_area_test_bbs.h"
#include "support/held_directory_lock.h"
#include "support/stopped_run.h"

namespace kt {
namespace {

using fixture::crlfLines;
using fixture::kListStamp;
const std::string kHeading = fixture::headingOf("Add Unlisted Files");

// The leading line break is the blank line the command writes before its total, so this text
// directly follows the last file line, or the heading when nothing was added.
std::string total(const char* count) { return std::string("\r\nTotal Files Added: ") + count + "\r\n\r\n"; }
std::string added(const char* name) { return fixture::fileListEntry(name, "00", "New File. Not Yet Commented.") + "\r\n"; }

struct AddFilesTest : testing::Test {
  AddFilesTest() { bbs.writeAreas({{"Uploads", "C:\\FILES\\UPLOADS"}}); }
  // The screen is cleared first, so the returned text belongs to this run alone. When the command
  // throws, nothing is returned and the screen has to be read directly.
  std::string run(const std::string& argument) {
    bbs.screen.clear();
    addFilesCommand(argument);
    return bbs.screen.text();
  }
  fixture::FileAreaTestBbs bbs;
  const std::string uploads = "C:\\FILES\\UPLOADS\\FILES.BBS";
};

// Five files are added. KEEP.ZIP and README.TXT are listed already, the latter in lower case; both
// spellings of DUP.ZIP count as one name; names with a blank or a control character, the dot file,
// DIR.BBS, FILES.BBS and the subdirectory are left out. The name with the \xE9 bytes comes last
// because strings sort by unsigned byte value.
TEST_F(AddFilesTest, AddsTheUnlistedOrdinaryFilesInDirectoryOrderOnce) {
  using namespace std::string_literals;
  bbs.makeDirectory("C:\\FILES\\UPLOADS", {"KEEP.ZIP", "README.TXT", "new2.zip", "NEW1.ZIP", "DIR.BBS", "Dup.zip",
                                           "DUP.ZIP", ".hidden", "two words.zip", "tab\tname.zip", "bell\x07.zip",
                                           "COMMENT.TXT", "\xE9T\xE9.ZIP"});
  bbs.makeDirectory("C:\\FILES\\UPLOADS\\SUBDIR");
  // Lines that begin with a blank or a NUL are no entries, so COMMENT.TXT, NEW1.ZIP and NEW2.ZIP
  // still count as unlisted. The s suffix keeps the NUL line whole; as a plain C string it would
  // end at its first byte.
  const std::string list = crlfLines({"  Uploads: comment.txt is a comment line", "readme.txt   [01] lower case",
                                      " >NEW1.ZIP is only mentioned", "\0NEW2.ZIP"s, "KEEP.ZIP"});
  bbs.writeList(uploads, list);
  EXPECT_EQ(run("UPLOADS"), kHeading +
                                "Uploads: COMMENT.TXT\r\nUploads: DUP.ZIP\r\nUploads: NEW1.ZIP\r\n"
                                "Uploads: NEW2.ZIP\r\nUploads: \xE9T\xE9.ZIP\r\n" +
                                total("5"));
  const std::string after =
      list + added("COMMENT.TXT") + added("DUP.ZIP") + added("NEW1.ZIP") + added("NEW2.ZIP") + added("\xE9T\xE9.ZIP");
  EXPECT_EQ(bbs.read(uploads), after);
  EXPECT_EQ(bbs.stampOf(uploads), kListStamp);

  EXPECT_EQ(run("ALL"), kHeading + total("0"));
  EXPECT_EQ(bbs.read(uploads), after);
}

TEST_F(AddFilesTest, ASecondRunAddsNothingWhateverTheListsEnding) {
  bbs.makeDirectory("C:\\FILES\\UPLOADS", {"A.ZIP", "B.ZIP"});
  const std::string b = added("B.ZIP");
  // New lines go before the first end of file byte, after an open last line has been closed with
  // CR LF. A single such byte at the very end is dropped, but when more bytes follow it, the mark
  // and those bytes are kept behind the new lines. B.ZIP named behind the mark does not count as
  // listed.
  const struct {
    const char* what;
    std::string before, after;
  } cases[] = {
      {"ended", "A.ZIP x\r\n", "A.ZIP x\r\n" + b},
      {"open last line", "A.ZIP x", "A.ZIP x\r\n" + b},
      {"lone CR", "A.ZIP x\r", "A.ZIP x\r\n" + b},
      {"end of file byte", "A.ZIP x\r\n\x1a", "A.ZIP x\r\n" + b},
      {"open line and end of file byte", "A.ZIP x\x1a", "A.ZIP x\r\n" + b},
      {"two end of file bytes", "A.ZIP x\r\n\x1a\x1a", "A.ZIP x\r\n" + b + "\x1a\x1a"},
      {"bytes after the end of file byte", "A.ZIP x\x1a\r\nB.ZIP old", "A.ZIP x\r\n" + b + "\x1a\r\nB.ZIP old"},
      {"empty", "", added("A.ZIP") + b},
      {"only an end of file byte", "\x1a", added("A.ZIP") + b},
  };
  for (const auto& c : cases) {
    bbs.writeList(uploads, c.before);
    // A list that starts with A.ZIP lacks only B.ZIP, which makes a total of 1; the two cases
    // without that entry get both files and a total of 2.
    EXPECT_EQ(run("UPLOADS"), kHeading + (c.before.find("A.ZIP") == 0 ? "" : "Uploads: A.ZIP\r\n") +
                                  "Uploads: B.ZIP\r\n" + total(c.before.find("A.ZIP") == 0 ? "1" : "2"))
        << c.what;
    EXPECT_EQ(bbs.read(uploads), c.after) << c.what;
    EXPECT_EQ(bbs.stampOf(uploads), kListStamp) << c.what;
    EXPECT_EQ(run("UPLOADS"), kHeading + total("0")) << c.what;
    EXPECT_EQ(bbs.read(uploads), c.after) << c.what;
    // FILES.BBS is the only name the runs may leave beside the two files, so a leftover work file
    // would show here.
    EXPECT_EQ(bbs.namesIn("C:\\FILES\\UPLOADS"), (std::vector<std::string>{"A.ZIP", "B.ZIP", "FILES.BBS"})) << c.what;
  }
}

// The name column is 13 wide: a name that fills or passes it is kept apart
// from its counter by one blank, so that the entry still names the file. A
// second run finds every file listed, and PACKFILES keeps every entry.
TEST_F(AddFilesTest, ANameOfTheColumnsWidthOrLongerGetsOneBlankAndStaysKnownAsListed) {
  // The names are 5, 12, 13 and 17 characters long: the first two are padded to the column with
  // eight blanks and one, the last two have no padding left and get the single blank.
  bbs.makeDirectory("C:\\FILES\\UPLOADS", {"A.ZIP", "ABCDEFGH.ZIP", "ABCDEFGHIJKLM", "LONGFILENAME1.ZIP"});
  bbs.writeList(uploads, "");
  EXPECT_EQ(run("UPLOADS"), kHeading +
                                "Uploads: A.ZIP\r\nUploads: ABCDEFGH.ZIP\r\nUploads: ABCDEFGHIJKLM\r\n"
                                "Uploads: LONGFILENAME1.ZIP\r\n" +
                                total("4"));
  const std::string list = crlfLines({"A.ZIP        [00] New File. Not Yet Commented.",
                                      "ABCDEFGH.ZIP [00] New File. Not Yet Commented.",
                                      "ABCDEFGHIJKLM [00] New File. Not Yet Commented.",
                                      "LONGFILENAME1.ZIP [00] New File. Not Yet Commented."});
  EXPECT_EQ(bbs.read(uploads), list);

  EXPECT_EQ(run("UPLOADS"), kHeading + total("0"));
  EXPECT_EQ(bbs.read(uploads), list);
  bbs.screen.clear();
  packFilesCommand("UPLOADS");
  EXPECT_EQ(bbs.screen.text(),
            fixture::headingOf("Pack Files Lists") + "Directory: Uploads\r\n\r\nTotal Files Removed: 0\r\n\r\n");
  EXPECT_EQ(bbs.read(uploads), list);
}

// Only the missing drive is reported; the areas without a list or a directory are passed over
// silently. The "No directory" area keeps its list elsewhere, so the list is found and locked
// before the directory turns out to be missing. No list may be created where none was.
TEST_F(AddFilesTest, AreasWithoutListOrDirectoryOrDriveArePassedOver) {
  bbs.writeAreas({{"Cdrom", "D:\\CDROMS"},
                  {"No list", "C:\\FILES\\NOLIST"},
                  {"No directory", "C:\\FILES\\GONE", 10, "C:\\LISTS\\GONE.LST"},
                  {"Empty", "C:\\FILES\\EMPTY"},
                  {"Games", "C:\\FILES\\GAMES"},
                  {"Not selected", "C:\\FILES\\OTHER"}});
  bbs.makeDirectory("C:\\FILES\\NOLIST", {"A.ZIP"});
  bbs.writeList("C:\\LISTS\\GONE.LST", "");
  bbs.writeList("C:\\FILES\\EMPTY\\FILES.BBS", "");
  bbs.makeDirectory("C:\\FILES\\GAMES", {"CHESS.ZIP"});
  bbs.writeList("C:\\FILES\\GAMES\\FILES.BBS", "");
  bbs.makeDirectory("C:\\FILES\\OTHER", {"OTHER.ZIP"});
  bbs.writeList("C:\\FILES\\OTHER\\FILES.BBS", "");
  EXPECT_EQ(run("S"), kHeading + "Disk not available.\r\nGames: CHESS.ZIP\r\n" + total("1"));
  EXPECT_EQ(bbs.read("C:\\LISTS\\GONE.LST"), "");
  EXPECT_EQ(bbs.read("C:\\FILES\\EMPTY\\FILES.BBS"), "");
  EXPECT_EQ(bbs.read("C:\\FILES\\OTHER\\FILES.BBS"), "");
  EXPECT_FALSE(bbs.exists("C:\\FILES\\NOLIST\\FILES.BBS"));
}

TEST_F(AddFilesTest, WaitsForAnotherRunHoldingTheListsLockAndGivesUpHavingChangedNothing) {
  bbs.makeDirectory("C:\\FILES\\UPLOADS", {"A.ZIP"});
  bbs.writeList(uploads, "");
  {
    // The lock is held on the directory the list stands in, and the block's end releases it, so
    // that the last run of the test can take it and add the file.
    fixture::HeldDirectoryLock other(bbs.host("C:\\FILES\\UPLOADS"));
    ASSERT_TRUE(other.taken());
    EXPECT_THROW(addFilesCommand("UPLOADS"), ProgramExit);
  }
  EXPECT_EQ(bbs.screen.text(), kHeading + "Gave up waiting for another run of ktool to finish with the file list " +
                                   uploads + ": nothing was changed.\r\n");
  EXPECT_EQ(bbs.read(uploads), "");
  EXPECT_EQ(run("UPLOADS"), kHeading + "Uploads: A.ZIP\r\n" + total("1"));
}

// 1001 files are just enough to need a separator, and counting the line ends shows that each file
// got exactly one line.
TEST_F(AddFilesTest, TheTotalHasThousandsSeparators) {
  std::vector<std::string> names;
  for (int i = 0; i < 1001; ++i) names.push_back("F" + std::to_string(i) + ".ZIP");
  bbs.makeDirectory("C:\\FILES\\UPLOADS", names);
  bbs.writeList(uploads, "");
  EXPECT_TRUE(endsWith(run("ALL"), total("1,001")));
  const std::string list = bbs.read(uploads);
  EXPECT_EQ(std::count(list.begin(), list.end(), '\n'), 1001);
}

// "UPLOADS ?" names a real area and two blanks are not an empty text, yet both must stop at the
// help. A.ZIP is unlisted throughout, so a run that went on would change the empty list.
TEST_F(AddFilesTest, NoArgumentOrAQuestionMarkShowsTheHelp) {
  bbs.makeDirectory("C:\\FILES\\UPLOADS", {"A.ZIP"});
  bbs.writeList(uploads, "");
  for (const char* argument : {"", "?", "UPLOADS ?", "  "}) {
    EXPECT_EQ(run(argument), kHeading + "ADDFILES key\r\n\r\n") << argument;
    EXPECT_EQ(bbs.read(uploads), "") << argument;
  }
}

// A kill or a failure at any step leaves the list as it was or whole with its
// new lines; after a power cut at any step the list may hold anything a crash
// leaves. Either way the next run puts it right: the list exactly as one whole
// run leaves it, its stamp kept, nothing beside it.
struct AddFilesFaultTest : AddFilesTest, testing::WithParamInterface<fixture::StopWay> {};

// An undisturbed run first gives the list to compare with. Then the run is repeated from the same
// start with the stop at operation 1, 2, 3 and so on, until nth is past the last operation and the
// run ends by itself with status 0.
TEST_P(AddFilesFaultTest, AFaultAtAnyStepLosesNothingAndTheRerunPutsTheListRight) {
  const fixture::StopWay way = GetParam();
  bbs.makeDirectory("C:\\FILES\\UPLOADS", {"A.ZIP", "B.ZIP"});
  const std::string entry = "B.ZIP        [00] New File. Not Yet Commented.\r\n";
  // The three endings take different paths: an open line, a final mark that is dropped, and a mark
  // with bytes behind it that must survive.
  for (const std::string before : {"A.ZIP x", "A.ZIP x\x1a", "A.ZIP x\x1a\r\nold"}) {
    const unsigned kinds = fault_op::kMutating | fault_op::kSync;
    bbs.writeList(uploads, before);
    addFilesCommand("UPLOADS");
    const std::string complete = bbs.read(uploads);
    int stops = 0;
    for (int nth = 1;; ++nth) {
      bbs.writeList(uploads, before);
      bbs.screen.clear();
      const fixture::StoppedRun stopped =
          fixture::runStopped(bbs.fake, way, kinds, nth, [&] { dispatchCommand("ADDFILES UPLOADS"); });
      if (!stopped.stopped) {
        EXPECT_EQ(stopped.status, 0) << nth;
        EXPECT_EQ(bbs.read(uploads), complete) << nth;
        break;
      }
      ++stops;
      if (way.kind != fixture::StopWay::kPowerCut) {
        const std::string now = bbs.read(uploads);
        // A kill between dropping a final end marker and the append leaves the list without it.
        const bool markerDropped = endsWith(before, "\x1a") && now == before.substr(0, before.size() - 1);
        EXPECT_TRUE(now == before || now == complete || markerDropped) << nth << now;
        // A list that still has its old bytes must have its old stamp too. With the new lines in
        // place the stamp may not be set back yet, so it is checked only after the rerun.
        if (now == before) {
          EXPECT_EQ(bbs.stampOf(uploads), kListStamp) << nth;
        }
      }
      addFilesCommand("UPLOADS");
      EXPECT_EQ(bbs.read(uploads), complete) << nth;
      EXPECT_EQ(bbs.stampOf(uploads), kListStamp) << nth;
      EXPECT_EQ(bbs.namesIn("C:\\FILES\\UPLOADS"), (std::vector<std::string>{"A.ZIP", "B.ZIP", "FILES.BBS"})) << nth;
    }
    EXPECT_NE(complete.find(entry), std::string::npos) << before;
    // Without a lower bound the test would also pass if no operation were ever stopped, as the
    // loop would end at its first round.
    EXPECT_GE(stops, 3) << before;
  }
}

INSTANTIATE_TEST_SUITE_P(Stopped, AddFilesFaultTest, testing::ValuesIn(fixture::everyStopWay()), fixture::stopWayName);

}  // namespace
}  // namespace kt
