/*
 * Runs the counter commands on a small made-up BBS and compares the screen, the lists, the log and
 * the lists' stamps with the exact texts expected. CounterCommandTest lays out two areas that
 * share a file name, and its tests call the commands directly. CounterFaultTest builds on it: it
 * breaks a run off at one step after another, lets a second run go over what is left and expects
 * the same end state each time. The expected texts rest on a fixed clock, 21 December 1993 at
 * 16:05:09. Other tests let a list or the log grow while a command is at work.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <thread>

#include "app/dispatcher.h"
#include "common/system_config.h"
#include "fileareas/file_area_commands.h"
#include "support/file_area_test_bbs.h"
#include "support/appending_node.h"
#include "support/killed_run.h"

namespace kt {
namespace {

using fixture::crlfLines;
using fixture::fileListEntry;
using fixture::headingOf;

using fixture::kListStamp;
const std::string kLog = "C:\\LOGS\\MAILER.LOG";

// The screen line of one raise. The name starts at 6 and is padded up to 21, the area starts at 27
// and is padded up to 57, and the digits stand at 58, after a blank. resize would also cut, so a
// name may have at most 15 characters and an area 30.
std::string raised(const char* name, const char* area, const char* digits) {
  std::string line = std::string("File: ") + name;
  line.resize(21, ' ');
  line += std::string("Area: ") + area;
  line.resize(57, ' ');
  return line + " " + digits + "\r\n";
}

struct CounterCommandTest : testing::Test {
  CounterCommandTest() {
    bbs.writeAreas({{"Uploads", "C:\\FILES\\UPLOADS"}, {"Games", "C:\\FILES\\GAMES"}});
    // README.TXT lies in both directories, so a log that gives names without a directory has it
    // counted in both areas.
    bbs.makeDirectory("C:\\FILES\\UPLOADS", {"GAMES12.ZIP", "README.TXT"});
    bbs.makeDirectory("C:\\FILES\\GAMES", {"README.TXT"});
    // The list has a count of 03, a line that only mentions GAMES12.ZIP and must stay as it is,
    // and a count of 00 to raise from zero.
    bbs.writeList(uploads, crlfLines({fileListEntry("GAMES12.ZIP", "03", "Twelve small games"), " >GAMES12.ZIP again",
                                  fileListEntry("README.TXT", "00", "Read me")}));
    // An entry with no counter: the first raise has to put one in.
    bbs.writeList(games, crlfLines({"README.TXT   Read me too"}));
  }
  fixture::FileAreaTestBbs bbs;
  const std::string uploads = "C:\\FILES\\UPLOADS\\FILES.BBS";
  const std::string games = "C:\\FILES\\GAMES\\FILES.BBS";
};

TEST_F(CounterCommandTest, FrontDoorCountsSinceTheLastMarker) {
  // The send above the old marker is left out, and so is the last line, where a semicolon comes
  // before "Sent". The two other sends count, the lower-case one included, so GAMES12.ZIP goes
  // from 03 to 05 and README.TXT stays at 00.
  const std::string log = crlfLines({"+ 20 Dec 03:00:00 XMIT  Sent C:\\FILES\\UPLOADS\\GAMES12.ZIP; counted before", "",
                                     "----------  Mon 20 Dec 93, KTool v0.44 ; FdCount",
                                     "# 03:00:01  1 files sent, 0 files received",
                                     "+ 21 Dec 03:10:11 XMIT  Sent C:\\FILES\\UPLOADS\\GAMES12.ZIP; 1234 bytes",
                                     "+ 21 Dec 03:10:12 XMIT  Rcvd C:\\INBOUND\\NEW.ZIP; 99 bytes",
                                     "+ 21 Dec 03:10:13 XMIT  sent c:\\files\\uploads\\games12.zip; again",
                                     "+ 21 Dec 03:10:14 XMIT  a ; before: Sent C:\\FILES\\UPLOADS\\README.TXT"});
  bbs.write(kLog, log);
  fdCountCommand(kLog);
  EXPECT_EQ(bbs.screen.text(), headingOf("Front Door Download Counter") + raised("GAMES12.ZIP", "Uploads", "04") +
                                   raised("GAMES12.ZIP", "Uploads", "05") +
                                   "\r\n\r\nFiles Received: \r\nC:\\INBOUND\\NEW.ZIP\r\n"
                                   "\r\n 2 files sent, 1 files received\r\n\r\n");
  EXPECT_EQ(bbs.read(kLog), log + "\r\n----------  Tue 21 Dec 93, KTool v0.44 ; FdCount\r\n"
                                  "# 16:05:09  2 files sent, 1 files received\r\n");
  EXPECT_EQ(bbs.read(uploads), crlfLines({fileListEntry("GAMES12.ZIP", "05", "Twelve small games"),
                                          " >GAMES12.ZIP again", fileListEntry("README.TXT", "00", "Read me")}));
  // A raised list is written anew, so its old stamp has to be carried over on purpose.
  EXPECT_EQ(bbs.stampOf(uploads), kListStamp);

  // Nothing new since the marker: nothing changes.
  const std::string after = bbs.read(kLog);
  // The second run has to recognise the marker the first one wrote. With no send after it the
  // counting loop is not entered, so no second marker follows and the log stays equal to `after`.
  bbs.screen.clear();
  fdCountCommand(kLog);
  EXPECT_EQ(bbs.screen.text(), headingOf("Front Door Download Counter") + "\r\n 0 files sent, 0 files received\r\n\r\n");
  EXPECT_EQ(bbs.read(kLog), after);
}

TEST_F(CounterCommandTest, MarkersOfEachLog) {
  // The letter stands at 11 and the path at 42, after 30 blanks. Both cases of the letter count,
  // while "short S" in the table below has neither column and counts as nothing.
  const std::string bimodemSent = "21-12-93 0 S" + std::string(30, ' ') + "c:\\files\\uploads\\games12.zip";
  const std::string bimodemLower = "21-12-93 0 s" + std::string(30, ' ') + "C:\\FILES\\UPLOADS\\GAMES12.ZIP";
  const std::string bimodemReceived = "21-12-93 0 R" + std::string(30, ' ') + "C:\\INBOUND\\NEW.ZIP";
  // One row per command: the log lines, the screen after the heading and the marker. The logs
  // differ in how they treat case. A lower-case name raises GAMES12.ZIP in the BIMCOUNT row, while
  // in the POPCOUNT row it is among the 2 files sent but raises nothing. Lines with a lower-case
  // "sent-Z" or "download-:" are not counted at all.
  const struct {
    const char* what;
    void (*command)(const std::string&);
    const char* title;
    std::vector<std::string> lines;
    std::string screen;
    std::string marker;
  } cases[] = {
      {"BIMCOUNT", bimCountCommand, "BiModem Download Counter",
       {bimodemSent, bimodemLower, bimodemReceived, "short S"},
       raised("GAMES12.ZIP", "Uploads", "04") + raised("GAMES12.ZIP", "Uploads", "05") +
           "\r\n\r\nFiles Received: \r\nC:\\INBOUND\\NEW.ZIP\r\n\r\n 2 files sent, 1 files received\r\n\r\n",
       "21-Dec-93 16:05  KTool v0.44  BimCount\r\n21-Dec-93 16:05  2 files sent, 1 files received\r\n"},
      {"POPCOUNT", popCountCommand, "Portal Of Power Download Counter",
       {"21 Dec PORTAL Sent-Z C:\\FILES\\UPLOADS\\GAMES12.ZIP", "21 Dec PORTAL Sent-Z C:\\FILES\\UPLOADS\\games12.zip",
        "21 Dec PORTAL Received-Z C:\\INBOUND\\New.Zip", "21 Dec portal sent-Z C:\\FILES\\UPLOADS\\GAMES12.ZIP"},
       raised("GAMES12.ZIP", "Uploads", "04") +
           "\r\n\r\nFiles Received: \r\nC:\\INBOUND\\New.Zip\r\n\r\n 2 files sent, 1 files received\r\n\r\n",
       "# 21 Dec 16:05:09 KTool v0.44 ; PopCount\r\n# 21 Dec 16:05:09 KTool 2 files sent, 1 files received\r\n\r\n"},
      {"SCOUNT", sCountCommand, "Kestrel BBS Download Counter",
       {"12/21/93 Download-: C:\\FILES\\UPLOADS\\GAMES12.ZIP", "12/21/93 Upload-: C:\\FILES\\UPLOADS\\NEW.ZIP",
        "12/21/93 download-: C:\\FILES\\UPLOADS\\GAMES12.ZIP"},
       raised("GAMES12.ZIP", "Uploads", "04") +
           "\r\n\r\nFiles Received: \r\nC:\\FILES\\UPLOADS\\NEW.ZIP\r\n\r\n 1 files sent, 1 files received\r\n\r\n",
       "21-Dec-93 16:05  KTool v0.44 ; SCount\r\n21-Dec-93 16:05  1 files sent, 1 files received\r\n"},
  };
  for (const auto& c : cases) {
    // Each row starts from 03 again, so the digits expected do not depend on the rows before it.
    bbs.writeList(uploads, crlfLines({fileListEntry("GAMES12.ZIP", "03", "Twelve small games")}));
    std::string log;
    for (const std::string& line : c.lines) log += line + "\r\n";
    bbs.write(kLog, log);
    bbs.screen.clear();
    c.command(kLog);
    EXPECT_EQ(bbs.screen.text(), headingOf(c.title) + c.screen) << c.what;
    EXPECT_EQ(bbs.read(kLog), log + c.marker) << c.what;
  }
}

TEST_F(CounterCommandTest, DBridgeFindsTheAreasByTheFilesInTheirDirectories) {
  // These lines name no directory, so a send is looked up in both areas. README.TXT is sent twice
  // and lies in two areas, which gives four raises; with GAMES12.ZIP that makes five lines on the
  // screen, though the summary says 3 files sent. Within an area the lines follow the list and not
  // the log: GAMES12.ZIP comes first in Uploads although README.TXT was sent first.
  const std::string log = crlfLines({"12/21 03:10 -S: README.TXT, 100 cps", "12/21 03:10 -s: GAMES12.ZIP, 99 cps",
                                     "12/21 03:11 -R: NEW.ZIP, 10 cps", "12/21 03:12 -S: readme.txt, again"});
  const struct {
    const char* what;
    // Three ways a log can end, all with one result: an end-of-file byte gives way to the marker,
    // which brings its own, and a last line without its line end gets one before the marker
    // follows.
    std::string before;
  } endings[] = {{"end-of-file byte", log + "\x1a"}, {"no end-of-file byte", log}, {"open last line", log.substr(0, log.size() - 2)}};
  for (const auto& c : endings) {
    bbs.writeList(uploads, crlfLines({fileListEntry("GAMES12.ZIP", "03", "Twelve"), fileListEntry("README.TXT", "00", "Read")}));
    bbs.writeList(games, crlfLines({"README.TXT   Read me too", "readme.txt   lower case"}));
    bbs.write(kLog, c.before);
    bbs.screen.clear();
    dbCountCommand(kLog);
    EXPECT_EQ(bbs.screen.text(), headingOf("DBridge Download Counter") + raised("GAMES12.ZIP", "Uploads", "04") +
                                     raised("README.TXT", "Uploads", "01") + raised("README.TXT", "Uploads", "02") +
                                     raised("README.TXT", "Games", "01") + raised("README.TXT", "Games", "02") +
                                     "\r\n\r\nFiles Received: \r\nNEW.ZIP\r\n\r\nFiles Sent: 3\r\nFiles Rcvd: 1\r\n\r\n")
        << c.what;
    EXPECT_EQ(bbs.read(kLog), log + "12/21/93 16:05  KTool v0.44 ; DbCount\r\n"
                                    "12/21/93 16:05  3 files sent, 1 files received\r\n\x1a")
        << c.what;
    // The lower-case entry keeps its text: both raises go to the upper-case one.
    EXPECT_EQ(bbs.read(games), crlfLines({"README.TXT   [02] Read me too", "readme.txt   lower case"})) << c.what;
    EXPECT_EQ(bbs.stampOf(games), kListStamp) << c.what;
  }
}

TEST_F(CounterCommandTest, AnyNumberOfSendsIsCounted) {
  std::string log;
  // The 1600 sends go in as one round with one marker. The count outgrows its two digits, from
  // [00] to [1600], and the configured width must not cut it off.
  for (int i = 0; i < 1600; ++i) log += "+ XMIT  Sent C:\\FILES\\UPLOADS\\README.TXT; x\r\n";
  bbs.write(kLog, log);
  fdCountCommand(kLog);
  EXPECT_TRUE(endsWith(bbs.screen.text(), raised("README.TXT", "Uploads", "1600") +
                                              "\r\n 1600 files sent, 0 files received\r\n\r\n"));
  // README.TXT is the last entry of the list, so its line can be checked at the end of the file.
  EXPECT_TRUE(endsWith(bbs.read(uploads), fileListEntry("README.TXT", "1600", "Read me") + "\r\n"));
  EXPECT_TRUE(endsWith(bbs.read(kLog), "# 16:05:09  1600 files sent, 0 files received\r\n"));
}

TEST_F(CounterCommandTest, AnAreaWithoutItsListIsPassedOverAndTheMarkerWritten) {
  // The Gone area has no list and comes first in the table, so its line has to come first on the
  // screen too. It must not hold up the raise in Uploads. Its send is still among the 2 files
  // sent, and the marker closes the log behind it, so a later run does not try it again.
  bbs.writeAreas({{"Gone", "C:\\FILES\\GONE"}, {"Uploads", "C:\\FILES\\UPLOADS"}});
  const std::string log = crlfLines({"+ XMIT  Sent C:\\FILES\\GONE\\A.ZIP; x", "+ XMIT  Sent C:\\FILES\\UPLOADS\\GAMES12.ZIP; x"});
  bbs.write(kLog, log);
  fdCountCommand(kLog);
  EXPECT_EQ(bbs.screen.text(), headingOf("Front Door Download Counter") + "C:\\FILES\\GONE\\FILES.BBS not found.\r\n" +
                                   raised("GAMES12.ZIP", "Uploads", "04") + "\r\n 2 files sent, 0 files received\r\n\r\n");
  EXPECT_TRUE(endsWith(bbs.read(kLog), "; FdCount\r\n# 16:05:09  2 files sent, 0 files received\r\n"));
}

// Each counter with a log of two sends, one into each area, and what a run leaves.
struct CountedRun {
  const char* command;
  std::vector<std::string> log;
  std::string marker;
  // The Games list has no field here because it ends the same for each counter, with README.TXT at
  // [01].
  std::string uploadsAfter;
  std::string endOfFile;  // after the log's lines; the marker takes its place
};

std::vector<CountedRun> countedRuns() {
  // Four of the five logs give full paths, so README.TXT is raised in Games only. DBCOUNT has bare
  // names and raises it in Uploads as well, which is why that row has its own list text.
  const std::string uploadsAfter = crlfLines({fileListEntry("GAMES12.ZIP", "04", "Twelve small games"),
                                              " >GAMES12.ZIP again", fileListEntry("README.TXT", "00", "Read me")});
  const std::string bimodem = "21-12-93 0 S" + std::string(30, ' ');
  return {
      {"FDCOUNT",
       {"+ XMIT  Sent C:\\FILES\\UPLOADS\\GAMES12.ZIP; x", "+ XMIT  Sent C:\\FILES\\GAMES\\README.TXT; x"},
       "\r\n----------  Tue 21 Dec 93, KTool v0.44 ; FdCount\r\n# 16:05:09  2 files sent, 0 files received\r\n",
       uploadsAfter},
      {"DBCOUNT",
       {"12/21 03:10 -S: GAMES12.ZIP, 99 cps", "12/21 03:11 -S: README.TXT, 100 cps"},
       "12/21/93 16:05  KTool v0.44 ; DbCount\r\n12/21/93 16:05  2 files sent, 0 files received\r\n\x1a",
       crlfLines({fileListEntry("GAMES12.ZIP", "04", "Twelve small games"), " >GAMES12.ZIP again",
                  fileListEntry("README.TXT", "01", "Read me")}),
       "\x1a"},
      {"BIMCOUNT",
       {bimodem + "C:\\FILES\\UPLOADS\\GAMES12.ZIP", bimodem + "C:\\FILES\\GAMES\\README.TXT"},
       "21-Dec-93 16:05  KTool v0.44  BimCount\r\n21-Dec-93 16:05  2 files sent, 0 files received\r\n",
       uploadsAfter},
      {"POPCOUNT",
       {"21 Dec PORTAL Sent-Z C:\\FILES\\UPLOADS\\GAMES12.ZIP", "21 Dec PORTAL Sent-Z C:\\FILES\\GAMES\\README.TXT"},
       "# 21 Dec 16:05:09 KTool v0.44 ; PopCount\r\n# 21 Dec 16:05:09 KTool 2 files sent, 0 files received\r\n\r\n",
       uploadsAfter},
      {"SCOUNT",
       {"12/21/93 Download-: C:\\FILES\\UPLOADS\\GAMES12.ZIP", "12/21/93 Download-: C:\\FILES\\GAMES\\README.TXT"},
       "21-Dec-93 16:05  KTool v0.44 ; SCount\r\n21-Dec-93 16:05  2 files sent, 0 files received\r\n",
       uploadsAfter},
  };
}

// kKill and kPowerCut end the process at the chosen step; kDiskFull makes the step fail and leaves
// the program to deal with the error. Only kPowerCut acts on the seed of a sweep.
enum class Fault { kKill, kDiskFull, kPowerCut };

// Every fault at every step of a run, then a run again: every download is
// counted once, the marker stands once, nothing is left beside the files.
struct CounterFaultTest : CounterCommandTest {
  // The base constructor has written the lists by now; their bytes are kept so that startOver can
  // put them back.
  CounterFaultTest() {
    oldUploads = bbs.read(uploads);
    oldGames = bbs.read(games);
  }
  // Brings the files back to the state before a run. Names with a leading dot are what a broken
  // run may leave beside the lists and the log; they have to go, or the next run would deal with
  // those remains instead of starting fresh.
  void startOver(const CountedRun& run) {
    for (const char* directory : {"C:\\LOGS", "C:\\FILES\\UPLOADS", "C:\\FILES\\GAMES"}) {
      if (!bbs.exists(directory)) continue;
      for (const std::string& name : bbs.namesIn(directory))
        if (name.front() == '.') std::filesystem::remove(bbs.host(directory) + "/" + name);
    }
    bbs.writeList(uploads, oldUploads);
    bbs.writeList(games, oldGames);
    bbs.write(kLog, logOf(run) + run.endOfFile);
  }
  // The lines alone, without the end-of-file byte: the log expected after a run is these lines and
  // then the marker, which has that byte itself where the log needs one.
  static std::string logOf(const CountedRun& run) {
    std::string log;
    for (const std::string& line : run.log) log += line + "\r\n";
    return log;
  }
  std::string commandLine(const CountedRun& run) const { return std::string(run.command) + " " + kLog; }
  // The screen of a run, and of one that finds nothing new.
  void learnScreens(const CountedRun& run) {
    // The screens come from two runs without a fault, the second over the log the first has
    // marked. The lists are left raised, so a caller has to call startOver before its own run.
    startOver(run);
    bbs.screen.clear();
    dispatchCommand(commandLine(run));
    counting = bbs.screen.text();
    bbs.screen.clear();
    dispatchCommand(commandLine(run));
    nothingNew = bbs.screen.text();
  }
  // A run killed at its first rename (its record made, no list in place yet),
  // after the screens are learnt, on the files as the run starts.
  void killAtTheFirstRename(const CountedRun& run) {
    learnScreens(run);
    startOver(run);
    bbs.fake.reset();
    // The kill ends the whole process, so the run goes into a child and the test goes on with the
    // files it left. The status tells a real kill from a run that ended without reaching a rename.
    EXPECT_EQ(::fixture::runInChild([&] {
                bbs.fake.killAt(fault_op::kRename, 1);
                dispatchCommand(commandLine(run));
              }),
              FaultInjectingEnv::kKilledStatus);
    bbs.fake.reset();
  }
  // The screen with `line` after the heading.
  static std::string withLineAfterHeading(const std::string& screen, const std::string& line) {
    // The heading is two lines, so the new line goes behind the second line end. In
    // "T\r\n\r\nrest" the first one is at 1, the search from 3 finds the second at 3, and the
    // insertion point is 5.
    const std::size_t heading = screen.find("\r\n", screen.find("\r\n") + 2) + 2;
    return screen.substr(0, heading) + line + screen.substr(heading);
  }
  // The directories are compared name by name, so a forgotten record or new list fails the test
  // even when the counts are right. A failed check does not stop the sweep, and `what` tells at
  // which step it happened.
  void expectCountedOnce(const CountedRun& run, const std::string& what) {
    EXPECT_EQ(bbs.read(uploads), run.uploadsAfter) << what;
    EXPECT_EQ(bbs.read(games), crlfLines({"README.TXT   [01] Read me too"})) << what;
    EXPECT_EQ(bbs.read(kLog), logOf(run) + run.marker) << what;
    EXPECT_EQ(bbs.stampOf(uploads), kListStamp) << what;
    EXPECT_EQ(bbs.stampOf(games), kListStamp) << what;
    EXPECT_EQ(bbs.namesIn("C:\\LOGS"), std::vector<std::string>{"MAILER.LOG"}) << what;
    EXPECT_EQ(bbs.namesIn("C:\\FILES\\UPLOADS"), (std::vector<std::string>{"FILES.BBS", "GAMES12.ZIP", "README.TXT"}))
        << what;
    EXPECT_EQ(bbs.namesIn("C:\\FILES\\GAMES"), (std::vector<std::string>{"FILES.BBS", "README.TXT"})) << what;
  }
  // Runs with `fault` at each step in turn, then again; the number of steps.
  // `rerunScreensSeen` gets each kind of screen the runs again showed.
  int sweep(const CountedRun& run, Fault fault, std::uint64_t seed = 0, std::set<std::size_t>* rerunScreensSeen = nullptr) {
    learnScreens(run);
    const std::string completed = "An interrupted download count of " + kLog + " was completed.\r\n";
    const std::string undone = "An interrupted download count of " + kLog + " was undone.\r\n";
    // What the second run may show, by how far the first one got: no new lists left, so it counts
    // as if for the first time; new lists but no record, so they are undone and counted anew; a
    // record, so the count is completed and nothing is new; or everything done. The places 0 to 3
    // are what rerunScreensSeen collects.
    const std::vector<std::string> rerunScreens = {counting, withLineAfterHeading(counting, undone),
                                                   withLineAfterHeading(nothingNew, completed), nothingNew};
    // The steps are the operations that change files and those that flush them.
    const unsigned kinds = fault_op::kMutating | fault_op::kSync;
    // The loop needs no bound: nth grows until a run ends before its nth step and so without a
    // fault. The number returned is that first unreached one, one more than the steps hit: after
    // 24 steps it is 25.
    for (int nth = 1;; ++nth) {
      const std::string what = std::string(run.command) + " fault " + std::to_string(static_cast<int>(fault)) +
                               " seed " + std::to_string(seed) + " at " + std::to_string(nth);
      startOver(run);
      bbs.fake.reset();
      bool hit = false;
      if (fault == Fault::kDiskFull) {
        bbs.fake.failAt(kinds, nth);
        // The error may come out as ProgramExit or be dealt with inside the run, so the fake is
        // asked whether the fault struck; the exception alone would not tell.
        try {
          dispatchCommand(commandLine(run));
        } catch (const ProgramExit&) {
        }
        hit = bbs.fake.failed();
      } else {
        // Status 0 means that the run ended before step nth. A status other than 0 and the killed
        // one is a failure of its own, such as a crash in the run.
        const int status = ::fixture::runInChild([&] {
          if (fault == Fault::kKill)
            bbs.fake.killAt(kinds, nth);
          else
            bbs.fake.powerCutAt(kinds, nth, seed);
          dispatchCommand(commandLine(run));
        });
        EXPECT_TRUE(status == 0 || status == FaultInjectingEnv::kKilledStatus) << what << " status " << status;
        hit = status != 0;
      }
      // The fault is lifted here, as the second run has to go through undisturbed.
      bbs.fake.reset();
      // The run that no fault hit is checked too, so each sweep also covers a plain run.
      if (!hit) {
        expectCountedOnce(run, what);
        return nth;
      }
      bbs.screen.clear();
      // One further run has to reach the full end state, whatever the first one left; there is no
      // third.
      dispatchCommand(commandLine(run));
      expectCountedOnce(run, what);
      const auto screen = std::find(rerunScreens.begin(), rerunScreens.end(), bbs.screen.text());
      EXPECT_NE(screen, rerunScreens.end()) << what << "\n" << bbs.screen.text();
      // A screen that matches none gives 4, one past the list, and shows up in the set as such.
      if (rerunScreensSeen) rerunScreensSeen->insert(static_cast<std::size_t>(screen - rerunScreens.begin()));
    }
  }
  // The constructor sets oldUploads and oldGames once; counting and nothingNew belong to the run
  // last given to learnScreens.
  std::string oldUploads, oldGames, counting, nothingNew;
};

TEST_F(CounterFaultTest, AKillAtAnyStepThenARunAgainCountsEveryDownloadOnce) {
  for (const CountedRun& run : countedRuns()) {
    // Counted anew, its new lists removed first, its record finished, nothing left to do.
    std::set<std::size_t> screensSeen;
    // A result above 20 means that at least 20 steps were hit, which guards against a sweep that
    // ends early because its fault does not strike.
    EXPECT_GT(sweep(run, Fault::kKill, 0, &screensSeen), 20) << run.command;
    // All four kinds of screen have to turn up, or the steps would have missed a stage of the run
    // and the sweep would pass without having tested it.
    EXPECT_EQ(screensSeen, (std::set<std::size_t>{0, 1, 2, 3})) << run.command;
  }
}

TEST_F(CounterFaultTest, AFullDiskAtAnyStepThenARunAgainCountsEveryDownloadOnce) {
  // The kinds of screen are not collected here, but each second run still has to show one of the
  // four.
  for (const CountedRun& run : countedRuns()) EXPECT_GT(sweep(run, Fault::kDiskFull), 20) << run.command;
}

TEST_F(CounterFaultTest, APowerCutAtAnyStepThenARunAgainCountsEveryDownloadOnce) {
  // The counters share their steps: two of them are cut in more crash states.
  for (const CountedRun& run : countedRuns()) {
    // `command` is a const char*, so one side is made a std::string to compare the texts and not
    // the addresses.
    const bool more = run.command == std::string("FDCOUNT") || run.command == std::string("DBCOUNT");
    // The seed varies what a power cut leaves on the disk: FDCOUNT and DBCOUNT get four seeds, the
    // other three counters two.
    for (std::uint64_t seed : more ? std::vector<std::uint64_t>{0, 1, 2, 3} : std::vector<std::uint64_t>{0, 3})
      EXPECT_GT(sweep(run, Fault::kPowerCut, seed), 20) << run.command;
  }
}

TEST_F(CounterFaultTest, ARunCutOffAfterItsRecordIsFinishedOnTheListsAsNodesLeftThem) {
  // FDCOUNT stands first in the table. Its log has one send for each list, so two new lists are
  // waiting when the kill comes.
  const CountedRun run = countedRuns().front();
  killAtTheFirstRename(run);
  // Nodes upload meanwhile; a new entry has no count yet, whatever its name.
  const std::string uploaded = "GAMES12.ZIP  [00] a new upload of the name\r\n";
  // The lists are now longer than the length recorded, but the part of that length still matches
  // the recorded checksum. So the recorded counts go into that part alone, and the appended entry
  // keeps its [00] although its name is the one counted.
  fixture::appendHostFile(bbs.host(uploads), uploaded);
  fixture::appendHostFile(bbs.host(games), "NEW.ZIP      [00] new\r\n");
  bbs.screen.clear();
  dispatchCommand(commandLine(run));
  // The marker is appended while the record is being finished, before the log is read for new
  // sends, so the same command then finds nothing to count.
  EXPECT_EQ(bbs.screen.text(), withLineAfterHeading(nothingNew, "An interrupted download count of " + kLog +
                                                                   " was completed.\r\n"));
  EXPECT_EQ(bbs.read(uploads), run.uploadsAfter + uploaded);
  EXPECT_EQ(bbs.read(games), crlfLines({"README.TXT   [01] Read me too", "NEW.ZIP      [00] new"}));
  // This is the marker kept in the record, with the killed run's 2 files sent, and not one made
  // from the second run's 0.
  EXPECT_EQ(bbs.read(kLog), logOf(run) + run.marker);
  EXPECT_EQ(bbs.namesIn("C:\\LOGS"), std::vector<std::string>{"MAILER.LOG"});
  EXPECT_EQ(bbs.namesIn("C:\\FILES\\GAMES"), (std::vector<std::string>{"FILES.BBS", "README.TXT"}));
}

TEST_F(CounterFaultTest, ARunCutOffAfterItsRecordFindsTheListsChangedOtherwiseAndCountsInWhatStands) {
  const CountedRun run = countedRuns().front();
  killAtTheFirstRename(run);
  // The sysop edits the lists before the next run: one keeps its counted entry
  // elsewhere, the other has lost it.
  bbs.writeList(uploads, crlfLines({"NEW.ZIP      [00] new", fileListEntry("GAMES12.ZIP", "03", "Twelve small games")}));
  // Neither list begins with the recorded bytes any more, so the counts are tried on the whole
  // text as it stands: GAMES12.ZIP goes from 03 to 04 in its new place, and README.TXT finds no
  // entry in this list.
  bbs.writeList(games, crlfLines({"OTHER.ZIP    [07] another"}));
  bbs.screen.clear();
  dispatchCommand(commandLine(run));
  EXPECT_EQ(bbs.screen.text(), withLineAfterHeading(nothingNew, "An interrupted download count of " + kLog +
                                                                   " was completed.\r\n"));
  EXPECT_EQ(bbs.read(uploads), crlfLines({"NEW.ZIP      [00] new", fileListEntry("GAMES12.ZIP", "04", "Twelve small games")}));
  EXPECT_EQ(bbs.read(games), crlfLines({"OTHER.ZIP    [07] another"}));
  // With nothing raised the list is not replaced and keeps its stamp. The new file that waited for
  // it has to go all the same, which the directory check below makes sure of.
  EXPECT_EQ(bbs.stampOf(games), kListStamp);
  EXPECT_EQ(bbs.read(kLog), logOf(run) + run.marker);
  EXPECT_EQ(bbs.namesIn("C:\\FILES\\UPLOADS"), (std::vector<std::string>{"FILES.BBS", "GAMES12.ZIP", "README.TXT"}));
  EXPECT_EQ(bbs.namesIn("C:\\FILES\\GAMES"), (std::vector<std::string>{"FILES.BBS", "README.TXT"}));
}

TEST_F(CounterCommandTest, ANodeAppendingToAListWhileTheCounterRunsLosesNoLine) {
  // The log starts empty and gets one send in each round; the marker of the round before keeps the
  // older sends out. After 20 rounds the count has gone from 03 to 23.
  bbs.write(kLog, "");
  constexpr int kRounds = 20;
  int written = 0;
  {
    // The node appends to the list while the commands replace it. Each of its lines has its own
    // number, so a lost or doubled one shows up.
    fixture::AppendingNode node(bbs.host(uploads),
                                [](int n) { return "NODE" + std::to_string(n) + ".ZIP  [00] uploaded\r\n"; });
    for (int round = 0; round < kRounds; ++round) {
      fixture::appendHostFile(bbs.host(kLog), "+ XMIT  Sent C:\\FILES\\UPLOADS\\GAMES12.ZIP; x\r\n");
      fdCountCommand(kLog);
    }
    // The node is stopped before the list is read, and its count tells which lines must be there:
    // 0 to written - 1.
    written = node.stop();
  }
  // The list's own lines first, raised once a round; the node's after them,
  // each once and whole (lines a node wrote in the moment of a rename land
  // behind those it writes next).
  const std::string head = crlfLines({fileListEntry("GAMES12.ZIP", std::to_string(3 + kRounds), "Twelve small games"),
                                      " >GAMES12.ZIP again", fileListEntry("README.TXT", "00", "Read me")});
  std::string nodeLines;
  for (int n = 0; n < written; ++n) nodeLines += "NODE" + std::to_string(n) + ".ZIP  [00] uploaded\r\n";
  const std::string list = bbs.read(uploads);
  EXPECT_EQ(list.substr(0, head.size()), head);
  // The order of the node's lines is left open, so both sides are sorted. The min keeps substr
  // from throwing when the list is shorter than the head.
  EXPECT_EQ(fixture::linesSorted(list.substr(std::min(head.size(), list.size()))), fixture::linesSorted(nodeLines));
  // Without a line from the node the comparison above would prove nothing.
  EXPECT_GT(written, 0);
  EXPECT_EQ(bbs.namesIn("C:\\FILES\\UPLOADS"), (std::vector<std::string>{"FILES.BBS", "GAMES12.ZIP", "README.TXT"}));
}

// The mailer logs a send in the moment before the marker is appended.
struct MailerLogging : FaultInjectingEnv {
  MailerLogging(Env& base, std::string log, std::string line) : FaultInjectingEnv(base), log(log), line(line) {}
  std::unique_ptr<File> open(const std::string& path, OpenMode mode) override {
    // The log is opened for appending when the marker is about to be written, after the run has
    // read the log and raised the lists. The line goes straight to the host file, so it lands
    // between the lines already counted and the marker.
    if (mode == OpenMode::kAppend && path == log && timesLeft > 0) {
      --timesLeft;
      fixture::appendHostFile(hostPath(path), line);
    }
    return FaultInjectingEnv::open(path, mode);
  }
  std::string log, line;
  // One extra send: with more, the next round's marker would meet a new send as well and bring on
  // a further round.
  int timesLeft = 1;
};

TEST_F(CounterCommandTest, ASendTheMailerLogsJustBeforeTheMarkerIsCountedToo) {
  const std::string sent = "+ XMIT  Sent C:\\FILES\\UPLOADS\\GAMES12.ZIP; x\r\n";
  bbs.write(kLog, sent);
  MailerLogging mailer(bbs.fake, kLog, sent);
  // From here to the end of the test the command opens its files through the mailer.
  ScopedEnv useMailer(mailer);
  fdCountCommand(kLog);
  // The first round counts the send it read and raises to 04. The send slipped in before its
  // marker is found afterwards and makes a second round, which raises to 05. The third look finds
  // nothing and ends the loop, so the summary adds up to 2 files sent.
  EXPECT_EQ(bbs.screen.text(), headingOf("Front Door Download Counter") + raised("GAMES12.ZIP", "Uploads", "04") +
                                   raised("GAMES12.ZIP", "Uploads", "05") + "\r\n 2 files sent, 0 files received\r\n\r\n");
  const std::string marker = "\r\n----------  Tue 21 Dec 93, KTool v0.44 ; FdCount\r\n# 16:05:09  1 files sent, 0 files received\r\n";
  // Each round appends a marker of its own with 1 files sent, and both sends stand before the
  // first marker.
  EXPECT_EQ(bbs.read(kLog), sent + sent + marker + marker);
  EXPECT_TRUE(startsWith(bbs.read(uploads), fileListEntry("GAMES12.ZIP", "05", "Twelve small games")));
}

TEST_F(CounterCommandTest, RefusalsAndHelp) {
  bbs.write(kLog, "");
  const std::string missing = "C:\\LOGS\\NONE.LOG";
  // The comma runs the command first and then reads the screen it left.
  EXPECT_EQ((fdCountCommand(missing), bbs.screen.text()),
            headingOf("Front Door Download Counter") + "C:\\LOGS\\NONE.LOG not found.\r\n\r\n");
  const struct {
    void (*command)(const std::string&);
    const char* title;
    const char* help;
  } helps[] = {{bimCountCommand, "BiModem Download Counter", "BIMCOUNT log"},
               {fdCountCommand, "Front Door Download Counter", "FDCOUNT log"},
               {dbCountCommand, "DBridge Download Counter", "FDCOUNT log"},
               {popCountCommand, "Portal Of Power Download Counter", "POPCOUNT log"},
               {sCountCommand, "Kestrel BBS Download Counter", "SCOUNT log"}};
  for (const auto& h : helps) {
    // An empty argument and a question mark anywhere in it both bring the help, before the path is
    // looked up as a file.
    for (const char* argument : {"", "?", "C:\\LOGS\\A?.LOG"}) {
      bbs.screen.clear();
      h.command(argument);
      EXPECT_EQ(bbs.screen.text(), headingOf(h.title) + h.help + "\r\n\r\n") << h.title << argument;
    }
  }
  SystemConfig config = systemConfig();
  // Both characters have to be blank for the counters to be off; a single one that is set would
  // still pass as configured.
  config.dlCountOpen = config.dlCountClose = ' ';
  setSystemConfig(config);
  bbs.screen.clear();
  sCountCommand(kLog);
  EXPECT_EQ(bbs.screen.text(), headingOf("Kestrel BBS Download Counter") + "Download counter brackets not configured.\r\n\r\n");
}

}  // namespace
}  // namespace kt
