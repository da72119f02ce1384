/*
 * Runs HURL through the command dispatcher against two small file areas on a host directory, then
 * compares the screen text, both lists, the files and their stamps with what a finished or refused
 * move must leave. The fixture lays out the same starting areas before each test, and tests that
 * run several rounds lay them out again themselves. Single tests pin one rule each, and one runs a
 * second thread that appends to the source list during the moves. The parameterized sweep at the
 * end stops a run at one step after another, checks that nothing was lost, and repeats the command
 * to see it finish.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <thread>

#include "common/text_file.h"
#include "fileareas/file_area_commands.h"
#include "support/file_area_test_bbs.h"
#include "support/stopped_run.h"

namespace kt {
namespace {

using fixture::crlfLines;
using fixture::kListStamp;
const std::string kHeading = fixture::headingOf("Hurl");
// Put on the uploaded files so that a copy which kept its source's stamp can be told from one
// stamped when it was written.
const DateTime kFileStamp{1993, 10, 2, 8, 30, 0};

// The lines hurlItem writes before it probes the disks or looks at a file, so they are expected
// for refused and missing items too. `to` is the directory under C:\FILES: moving("ART.GIF",
// "UPLOADS") names the same path twice.
std::string moving(const std::string& name, const std::string& to = "GAMES") {
  return "From: C:\\FILES\\UPLOADS\\" + name + "\r\nTo:   C:\\FILES\\" + to + "\\" + name + "\r\n\r\n";
}

struct HurlTest : testing::Test {
  // The path and list constants are members with initializers, so they are set before this body
  // runs and makeAreas can use them, although they are declared further down.
  HurlTest() {
    bbs.writeAreas({{"Uploads", "C:\\FILES\\UPLOADS"}, {"Games", "C:\\FILES\\GAMES"}});
    makeAreas();
  }
  // Both areas as the tests begin, made anew.
  void makeAreas() {
    // Removing the directories whole also takes away anything hidden that a stopped run left
    // beside a list, so that one round of a sweep can't influence the next.
    for (const char* area : {"C:\\FILES\\UPLOADS", "C:\\FILES\\GAMES"}) std::filesystem::remove_all(bbs.host(area));
    bbs.makeDirectory("C:\\FILES\\UPLOADS");
    bbs.makeDirectory("C:\\FILES\\GAMES", {"OLD.ZIP"});
    bbs.setStamp("C:\\FILES\\GAMES\\OLD.ZIP", kFileStamp);
    // TOOLS.ZIP gets no file here though uploadsList has an entry for it; tests use it as the item
    // of which only the description can move.
    for (const char* name : {"GAMES12.ZIP", "README.TXT", "ART.GIF", "PIC.GIF"}) addUpload(name);
    bbs.writeList(uploads, uploadsList);
    bbs.writeList(games, gamesList);
  }
  // The bytes are derived from the name, which lets expectMoved check a file's content from its
  // name alone and notice one file copied over another.
  void addUpload(const std::string& name) {
    bbs.write("C:\\FILES\\UPLOADS\\" + name, "bytes of " + name);
    bbs.setStamp("C:\\FILES\\UPLOADS\\" + name, kFileStamp);
  }
  // The screen is cleared first, so the text belongs to one command. When the command ends with
  // ProgramExit nothing is returned, and the caller reads bbs.screen instead.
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
  // Holds only where both lists existed before the run: an append to an existing list and a
  // rewrite of the source list put the old stamp back, while a newly created list has none to
  // keep.
  void expectListsStamped() {
    EXPECT_EQ(bbs.stampOf(uploads), kListStamp);
    EXPECT_EQ(bbs.stampOf(games), kListStamp);
  }
  // Every file of both areas (hidden ones too), with its stamp and bytes.
  std::string areasNow() {
    // One text for the whole state lets the sweeps compare two states with a single ==. A leftover
    // record, a changed stamp and a missing line each make it differ.
    std::string text;
    for (const std::string directory : {"C:\\FILES\\UPLOADS\\", "C:\\FILES\\GAMES\\"}) {
      for (const std::string& name : bbs.namesIn(directory)) {
        const DateTime stamp = bbs.stampOf(directory + name);
        text += directory + name + " " + std::to_string(stamp.year) + "-" + std::to_string(stamp.month) + "-" +
                std::to_string(stamp.day) + " " + std::to_string(stamp.hour) + ":" + std::to_string(stamp.minute) + ":" +
                std::to_string(stamp.second) + "\n" + bbs.read(directory + name) + "\n";
      }
    }
    return text;
  }

  fixture::FileAreaTestBbs bbs;
  const std::string uploads = "C:\\FILES\\UPLOADS\\FILES.BBS";
  const std::string games = "C:\\FILES\\GAMES\\FILES.BBS";
  // Covers the shapes takeEntries must tell apart: a title line that begins with blanks, entries
  // with two, one and no continuation lines, and an entry whose file is absent.
  const std::string uploadsList = crlfLines({"  Uploads", "GAMES12.ZIP  [03] Twelve small games", " >for the family",
                                             " >and friends", "ART.GIF      [00] Art", "README.TXT   [01] Read me",
                                             "PIC.GIF      [02] Picture", " >a big one", "TOOLS.ZIP    [00] Tools"});
  const std::string gamesList = crlfLines({"OLD.ZIP      [09] Old game"});
};

TEST_F(HurlTest, MovesTheFileAndItsEntryWithTheContinuationLines) {
  EXPECT_EQ(run("HURL UPLOADS\\GAMES12.ZIP GAMES"), kHeading + moving("GAMES12.ZIP"));
  expectMoved("GAMES12.ZIP");
  EXPECT_EQ(bbs.read(uploads), crlfLines({"  Uploads", "ART.GIF      [00] Art", "README.TXT   [01] Read me",
                                          "PIC.GIF      [02] Picture", " >a big one", "TOOLS.ZIP    [00] Tools"}));
  EXPECT_EQ(bbs.read(games), gamesList + crlfLines({"GAMES12.ZIP  [03] Twelve small games", " >for the family",
                                                    " >and friends"}));
  expectListsStamped();
  // Besides the moved file being gone, the exact names show that neither an append record nor a
  // new version of the list was left behind.
  EXPECT_EQ(bbs.namesIn("C:\\FILES\\UPLOADS"), (std::vector<std::string>{"ART.GIF", "FILES.BBS", "PIC.GIF", "README.TXT"}));
}

TEST_F(HurlTest, ItemsMatchTheStartOfEntriesInAnyCaseAndSortAfterwards) {
  // gamES1 takes GAMES12.ZIP: only the item's length is compared. The second
  // item's entry has no continuation line and arrives without one.
  addUpload("GAMES1");
  // The dispatcher upper-cases the arguments, so gamES1 appears as GAMES1 on the screen and in the
  // name of the copy.
  EXPECT_EQ(run("HURL UPLOADS\\gamES1 README.TXT GAMES SORT"),
            kHeading + moving("GAMES1") + moving("README.TXT") + "\r\n" + fixture::headingOf("Sort Files List") +
                "Sorting C:\\FILES\\GAMES\\FILES.BBS\r\n");
  expectMoved("GAMES1");
  expectMoved("README.TXT");
  // The item GAMES1 names one exact file but takes list entries by their beginning, so GAMES12.ZIP
  // loses its entry to the other list while its file stays.
  EXPECT_TRUE(bbs.exists("C:\\FILES\\UPLOADS\\GAMES12.ZIP"));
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
  // The items became ART.GIF, NONE*.ZIP, PIC.GIF, since further matches go behind all the given
  // items. The stop at the second one therefore leaves PIC.GIF untouched.
  EXPECT_TRUE(bbs.exists("C:\\FILES\\UPLOADS\\PIC.GIF"));
  EXPECT_EQ(bbs.read(games), gamesList + crlfLines({"ART.GIF      [00] Art"}));
  expectListsStamped();
}

TEST_F(HurlTest, AnEntryWithoutItsFileMovesAllTheSameAndAMissingListIsCreated) {
  // With no destination list the append starts at byte 0 and needs no line end in front, so the
  // new list must hold exactly the moved entry.
  std::remove(bbs.host(games).c_str());
  EXPECT_EQ(run("HURL UPLOADS\\TOOLS.ZIP GAMES"),
            kHeading + moving("TOOLS.ZIP") + "C:\\FILES\\UPLOADS\\TOOLS.ZIP not found.  Hurling description.\r\n\r\n");
  EXPECT_EQ(bbs.read(games), crlfLines({"TOOLS.ZIP    [00] Tools"}));
  EXPECT_EQ(bbs.read(uploads).find("TOOLS.ZIP"), std::string::npos);
}

TEST_F(HurlTest, TheSameDirectoryTwiceMovesNothingAndGoesOnWithTheNextItem) {
  // The same area, and a second area over the same directory with a list of its own.
  bbs.writeAreas({{"Uploads", "C:\\FILES\\UPLOADS"},
                  {"Games", "C:\\FILES\\GAMES"},
                  {"Uploads too", "C:\\FILES\\GAMES\\..\\UPLOADS", 10, "C:\\FILES\\GAMES\\OTHER.BBS"}});
  bbs.writeList("C:\\FILES\\GAMES\\OTHER.BBS", "");
  // With the first key both areas share one list; with the second the lists differ and only the
  // directories are the same. Either way the copy is refused before a list is changed, because the
  // source list's rewrite is committed only after the copy step.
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

TEST_F(HurlTest, AnEntryHurledIntoItsOwnAreaGoesToTheEndOfTheList) {
  // Without its file README.TXT skips the copy that is refused for ART.GIF, so its entry is
  // rewritten. As source and destination are one list, the rewrite itself puts the entry at the
  // end and no append takes place.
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
  // Only the beginning is compared, because the run goes on after the refusal and the later
  // matches add their entries behind ART.GIF's.
  EXPECT_TRUE(startsWith(bbs.read(games), gamesList + crlfLines({"ART.GIF      [00] Art"})));
}

TEST_F(HurlTest, AFailedCopyEndsTheRunWithFileAndEntryInPlaceAndTheRerunMovesThem) {
  // A full disk, at a write or at the close that reports the write-back:
  // the copy is not there, and the run ends as a failed write does.
  for (const unsigned kind : {fault_op::kWrite, fault_op::kClose}) {
    makeAreas();
    bbs.fake.reset();
    // The first operation of this kind belongs to the copy of GAMES12.ZIP, ahead of any change to
    // a list, which is why both lists must come out unchanged.
    bbs.fake.failAt(kind, 1);
    int status = 0;
    try {
      run("HURL UPLOADS\\GAMES12.ZIP README.TXT GAMES");
    } catch (const ProgramExit& exit) {
      status = exit.status;
    }
    // Clears the planned fault, so that the rerun below works on a sound disk.
    bbs.fake.reset();
    EXPECT_EQ(status, 1) << kind;
    EXPECT_EQ(bbs.screen.text(),
              kHeading + moving("GAMES12.ZIP") + "Error 61 occurred in module FILES.  See manual for details.\r\n")
        << kind;
    EXPECT_EQ(bbs.read("C:\\FILES\\UPLOADS\\GAMES12.ZIP"), "bytes of GAMES12.ZIP") << kind;
    EXPECT_EQ(bbs.read(uploads), uploadsList) << kind;
    EXPECT_EQ(bbs.read(games), gamesList) << kind;
    // The exact names rule out a partial copy under any name, hidden or not.
    EXPECT_EQ(bbs.namesIn("C:\\FILES\\GAMES"), (std::vector<std::string>{"FILES.BBS", "OLD.ZIP"})) << kind;
    EXPECT_EQ(run("HURL UPLOADS\\GAMES12.ZIP README.TXT GAMES"), kHeading + moving("GAMES12.ZIP") + moving("README.TXT"));
    expectMoved("GAMES12.ZIP");
    expectMoved("README.TXT");
    EXPECT_EQ(bbs.read(games), gamesList + crlfLines({"GAMES12.ZIP  [03] Twelve small games", " >for the family",
                                                      " >and friends", "README.TXT   [01] Read me"}));
    expectListsStamped();
  }
}

TEST_F(HurlTest, ARerunFinishesAnItemCutOffAndGoesOnWithTheNext) {
  // A run cut off after taking GAMES12.ZIP's entry out of the source list:
  // the file still in the source, or gone as well.
  const std::string entry = crlfLines({"GAMES12.ZIP  [03] Twelve small games", " >for the family", " >and friends"});
  const std::string uploadsWithout = crlfLines({"  Uploads", "ART.GIF      [00] Art", "README.TXT   [01] Read me",
                                                "PIC.GIF      [02] Picture", " >a big one", "TOOLS.ZIP    [00] Tools"});
  for (const bool sourceFileLeft : {true, false}) {
    makeAreas();
    // The copy and the destination entry are already in place, as hurlItem makes both before it
    // touches the source list.
    bbs.write("C:\\FILES\\GAMES\\GAMES12.ZIP", "bytes of GAMES12.ZIP");
    bbs.setStamp("C:\\FILES\\GAMES\\GAMES12.ZIP", kFileStamp);
    if (!sourceFileLeft) std::remove(bbs.host("C:\\FILES\\UPLOADS\\GAMES12.ZIP").c_str());
    bbs.writeList(uploads, uploadsWithout);
    bbs.writeList(games, gamesList + entry);
    // With no entry left in the source list, finding it in the destination list counts as done
    // rather than as a missing description. That is what lets the run go on to README.TXT, and a
    // source file still there is copied again and then removed.
    EXPECT_EQ(run("HURL UPLOADS\\GAMES12.ZIP README.TXT GAMES"),
              kHeading + moving("GAMES12.ZIP") +
                  (sourceFileLeft ? "" : "C:\\FILES\\UPLOADS\\GAMES12.ZIP not found.  Hurling description.\r\n\r\n") +
                  "Description already in C:\\FILES\\GAMES\\FILES.BBS.\r\n\r\n" + moving("README.TXT"))
        << sourceFileLeft;
    expectMoved("GAMES12.ZIP");
    expectMoved("README.TXT");
    EXPECT_EQ(bbs.read(games), gamesList + entry + crlfLines({"README.TXT   [01] Read me"})) << sourceFileLeft;
    EXPECT_EQ(bbs.read(uploads), crlfLines({"  Uploads", "ART.GIF      [00] Art", "PIC.GIF      [02] Picture",
                                            " >a big one", "TOOLS.ZIP    [00] Tools"}))
        << sourceFileLeft;
    expectListsStamped();
  }
}

TEST_F(HurlTest, ANodeAppendingUploadsToTheSourceListMeanwhileLosesNoLine) {
  std::string items;
  std::string moved;
  // Thirty items, U10.ZIP to U39.ZIP, make the run replace the source list thirty times while the
  // other thread appends to it. None of them begins a NODE line, so no item can take one.
  for (int i = 10; i < 40; ++i) {
    const std::string name = "U" + std::to_string(i) + ".ZIP";
    addUpload(name);
    moved += fixture::fileListEntry(name, "00", "upload " + std::to_string(i)) + "\r\n";
    items += " " + name;
  }
  bbs.writeList(uploads, uploadsList + moved);
  // A node's uploads, each appended with one write, as a DOS program does,
  // from before the run to after it.
  std::atomic<bool> stop{false};
  std::atomic<int> written{0};
  const std::string hostList = bbs.host(uploads);
  std::thread node([&] {
    // The cap bounds the size of the list should the run take very long.
    while (!stop && written < 20000) {
      const std::string line = "NODE" + std::to_string(written) + ".ZIP [00] new upload\r\n";
      // Opened by name for each line, so that after a rename the next line reaches the new list.
      // O_CREAT is left out: were the list's name ever gone, the open would fail and the thread
      // would stop.
      const int fd = ::open(hostList.c_str(), O_WRONLY | O_APPEND);
      if (fd < 0 || ::write(fd, line.data(), line.size()) != static_cast<ssize_t>(line.size())) break;
      ::close(fd);
      // Counted only after a complete write, so once the thread is joined `written` is exactly the
      // number of lines that must be in the list.
      ++written;
      std::this_thread::sleep_for(std::chrono::microseconds(20));
    }
  });
  while (written < 3) std::this_thread::yield();
  run("HURL UPLOADS\\" + items.substr(1) + " GAMES");
  stop = true;
  node.join();
  // The list as it was without the moved entries, then every line of the
  // node's once and whole: the lines a node appends in the moment of a
  // rename are taken in behind those it appends to the new list.
  const std::string nowUploads = bbs.read(uploads);
  // ASSERT, not EXPECT: the substr below needs a list at least as long as uploadsList.
  ASSERT_TRUE(startsWith(nowUploads, uploadsList)) << nowUploads.substr(0, uploadsList.size() + 200);
  std::vector<std::string> nodeLines = splitTextLines(std::string_view(nowUploads).substr(uploadsList.size()));
  // The node's lines may change order around a rename, so both sides are sorted. They sort as
  // text, NODE10 before NODE2, which does no harm as both use the same order.
  std::sort(nodeLines.begin(), nodeLines.end());
  std::vector<std::string> expected;
  for (int i = 0; i < written; ++i) expected.push_back("NODE" + std::to_string(i) + ".ZIP [00] new upload");
  std::sort(expected.begin(), expected.end());
  EXPECT_TRUE(nodeLines == expected) << nodeLines.size() << " node lines kept of " << written;
  EXPECT_TRUE(endsWith(nowUploads, "\r\n"));
  EXPECT_EQ(bbs.read(games), gamesList + moved);
  EXPECT_EQ(bbs.namesIn("C:\\FILES\\UPLOADS"),
            (std::vector<std::string>{"ART.GIF", "FILES.BBS", "GAMES12.ZIP", "PIC.GIF", "README.TXT"}));
}

TEST_F(HurlTest, UnknownAreasAndDrivesThatAreNotReady) {
  bbs.writeAreas({{"Uploads", "C:\\FILES\\UPLOADS"}, {"Games", "C:\\FILES\\GAMES"}, {"Cdrom", "D:\\CDROM"}});
  // No line end is expected after the key, since hurlCommand writes this message without one.
  EXPECT_EQ(run("HURL NOWHERE\\GAMES12.ZIP GAMES"), kHeading + "Can't find NOWHERE");
  EXPECT_EQ(run("HURL UPLOADS\\GAMES12.ZIP NOWHERE"), kHeading + "Can't find NOWHERE");
  // The destination's disk is probed before the lists are locked or the file is opened, so the
  // source must be found as it was.
  EXPECT_EQ(run("HURL UPLOADS\\GAMES12.ZIP CDROM"),
            kHeading + "From: C:\\FILES\\UPLOADS\\GAMES12.ZIP\r\nTo:   D:\\CDROM\\GAMES12.ZIP\r\n\r\n"
                       "Disk not ready - D:\\CDROM\r\n");
  EXPECT_EQ(bbs.read(uploads), uploadsList);
  EXPECT_TRUE(bbs.exists("C:\\FILES\\UPLOADS\\GAMES12.ZIP"));
}

TEST_F(HurlTest, ArgumentsOfAnotherFormShowTheHelp) {
  // In turn: no blank to split at, no backslash before the last word, no item left after the
  // backslash, and an empty source key.
  for (const char* argument : {"", "UPLOADS GAMES", "UPLOADS\\   GAMES", "\\GAMES12.ZIP GAMES"}) {
    EXPECT_EQ(run(std::string("HURL ") + argument), kHeading + "HURL source\\file destination\r\n\r\n") << argument;
  }
  EXPECT_EQ(bbs.read(uploads), uploadsList);
}

// What HURL moves in the sweeps: each item's name, its entry lines, whether
// it has a file.
struct Moved {
  std::string name;
  // The entry with its continuation lines, byte for byte as in the list; an entry that arrived
  // without one of them is not counted by timesIn.
  std::string entry;
  bool hasFile = true;
};
struct Sweep {
  std::string commandLine;
  std::vector<Moved> items;
};

// Goes on one byte after each match, so overlapping matches count too: "aa" is in "aaa" twice.
// `part` must not be empty.
std::size_t timesIn(const std::string& text, const std::string& part) {
  std::size_t count = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

const Sweep kSweeps[] = {
    {"HURL UPLOADS\\GAMES12.ZIP README.TXT TOOLS.ZIP GAMES",
     {{"GAMES12.ZIP", crlfLines({"GAMES12.ZIP  [03] Twelve small games", " >for the family", " >and friends"})},
      {"README.TXT", crlfLines({"README.TXT   [01] Read me"})},
      {"TOOLS.ZIP", crlfLines({"TOOLS.ZIP    [00] Tools"}), false}}},
    {"HURL UPLOADS\\*.GIF GAMES",
     {{"ART.GIF", crlfLines({"ART.GIF      [00] Art"})},
      {"PIC.GIF", crlfLines({"PIC.GIF      [02] Picture", " >a big one"})}}},
};

// A kill, a failed write (a full disk) or a power cut at each step in turn,
// then the same command again: in between, every file and every entry is
// somewhere, at least once, and a file never without its entry; after the
// rerun both areas are exactly as one whole run leaves them (every file in one
// area with one entry, nothing beside them, the stamps kept).
struct HurlFaultTest : HurlTest, testing::WithParamInterface<fixture::StopWay> {
  void expectNothingLostOrSeparated(const Sweep& sweep, int nth) {
    const std::string nowUploads = bbs.read(uploads);
    const std::string nowGames = bbs.read(games);
    for (const Moved& item : sweep.items) {
      const std::size_t inUploadsList = timesIn(nowUploads, item.entry);
      const std::size_t inGamesList = timesIn(nowGames, item.entry);
      // Two is allowed: between the append and the commit of the source list's rewrite, the entry
      // is in both lists.
      EXPECT_LE(inUploadsList + inGamesList, 2u) << nth << " " << item.name;
      EXPECT_LE(inGamesList, 1u) << nth << " " << item.name << ": listed twice";
      EXPECT_GE(inUploadsList + inGamesList, 1u) << nth << " " << item.name << ": the entry is lost";
      if (!item.hasFile) continue;
      const bool inUploads = bbs.exists("C:\\FILES\\UPLOADS\\" + item.name);
      const bool inGames = bbs.exists("C:\\FILES\\GAMES\\" + item.name);
      EXPECT_TRUE(inUploads || inGames) << nth << " " << item.name << ": the file is lost";
      if (inUploads) {
        EXPECT_EQ(bbs.read("C:\\FILES\\UPLOADS\\" + item.name), "bytes of " + item.name) << nth;
      }
      if (inGames) {
        // Holds at every stop, also one in the middle of the copy: a file seen under its final
        // name in GAMES must already be complete.
        EXPECT_EQ(bbs.read("C:\\FILES\\GAMES\\" + item.name), "bytes of " + item.name) << nth;
      }
      // As soon as the source lacks either the file or the entry, the destination must have both.
      // A file still in UPLOADS whose entry has left its list is such a case.
      if (!inUploads || inUploadsList == 0) {
        EXPECT_TRUE(inGames && inGamesList == 1) << nth << " " << item.name << ": the file and its entry are apart";
      }
    }
  }
};

TEST_P(HurlFaultTest, AFaultAtAnyStepLosesNothingAndTheRerunFinishesTheMove) {
  const fixture::StopWay way = GetParam();
  const unsigned kinds = fault_op::kWrite | fault_op::kRename | fault_op::kRemove | fault_op::kClose |
                         fault_op::kCreate | fault_op::kSetStamp | fault_op::kSync;
  for (const Sweep& sweep : kSweeps) {
    makeAreas();
    run(sweep.commandLine);
    // The result of an undisturbed run, against which each rerun is compared.
    const std::string whole = areasNow();
    int nth = 1;
    // No upper bound is needed: `nth` grows until it lies beyond the run's last step, and the run
    // that is then not stopped ends the loop.
    for (;; ++nth) {
      makeAreas();
      const fixture::StoppedRun stopped =
          fixture::runStopped(bbs.fake, way, kinds, nth, [&] { run(sweep.commandLine); });
      if (!stopped.stopped) {
        EXPECT_EQ(stopped.status, 0) << nth;
        EXPECT_EQ(areasNow(), whole) << nth;
        break;
      }
      // Only a full disk lets the program end by itself with a status and a message; the other
      // ways cut it off.
      if (way.kind == fixture::StopWay::kDiskFull) {
        EXPECT_EQ(stopped.status, 1) << nth;
        EXPECT_TRUE(endsWith(bbs.screen.text(), "Error 61 occurred in module FILES.  See manual for details.\r\n"))
            << nth << bbs.screen.text();
      }
      expectNothingLostOrSeparated(sweep, nth);
      try {
        run(sweep.commandLine);
      } catch (const ProgramExit& exit) {
        // Recorded as a failure instead of leaving the test, so the remaining steps are still
        // tried.
        ADD_FAILURE() << nth << ": the rerun ended with " << exit.status << "\n" << bbs.screen.text();
      }
      EXPECT_EQ(areasNow(), whole) << sweep.commandLine << " " << nth;
    }
    // The copies, the appends, the rewrites and the removals each took their turn.
    EXPECT_GT(nth, 20) << sweep.commandLine;
  }
}

INSTANTIATE_TEST_SUITE_P(Stopped, HurlFaultTest, testing::ValuesIn(fixture::everyStopWay()), fixture::stopWayName);

}  // namespace
}  // namespace kt
